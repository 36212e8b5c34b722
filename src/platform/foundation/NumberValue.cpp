#include "platform/foundation/NumberValue.h"

#include <algorithm>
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
    return int(
        std::clamp<int64_t>(saturatedInt64(value), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int64_t NumberValue::saturatedInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // The maximum as a double rounds up to 2^63, itself out of range; the minimum is exact.
    if (value >= double(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (value <= double(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return int64_t(value); // toward zero
}
