#include "platform/foundation/NumberValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

// Read in the C notation whatever the locale: Qt takes the system's locale on Linux, where a
// decimal comma would cut "0.5" to 0.
double NumberValue::leadingNumber(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* first = bytes.constData();
    const char* const last = first + bytes.size();
    if (first != last && *first == '+' && (last - first == 1 || first[1] != '-'))
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && std::isfinite(value) ? value : 0;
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
