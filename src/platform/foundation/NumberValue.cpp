#include "platform/foundation/NumberValue.h"

#include <cmath>
#include <cstdlib>
#include <limits>

bool NumberValue::isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool NumberValue::isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

double NumberValue::leadingNumber(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return 0;
    char* end = nullptr;
    const double value = std::strtod(bytes.constData(), &end);
    return std::isfinite(value) ? value : 0;
}

double NumberValue::of(const QVariant& value)
{
    if (isText(value))
        return leadingNumber(value.toString());
    if (isNumber(value))
        return value.toDouble();
    return 0;
}

int NumberValue::saturatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value); // toward zero
}
