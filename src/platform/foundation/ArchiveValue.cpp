#include "platform/foundation/ArchiveValue.h"

#include "platform/foundation/NumberValue.h"

#include <cmath>
#include <limits>

namespace {
// 2001-01-01T00:00:00Z in Unix milliseconds.
constexpr qint64 kReferenceDateUnixMilliseconds = 978307200000LL;
} // namespace

ArchiveDate ArchiveDate::now()
{
    return fromDateTime(QDateTime::currentDateTimeUtc());
}

// The subtraction is done in whole milliseconds and only the result becomes a double. One and a
// half seconds into 2001 is 978307201500 ms, which leaves 1500 and gives 1.5; earlier dates come
// out negative.
ArchiveDate ArchiveDate::fromDateTime(const QDateTime& dateTime)
{
    return {double(dateTime.toMSecsSinceEpoch() - kReferenceDateUnixMilliseconds) / 1000.0};
}

// Rounds to the nearest millisecond, because a decimal fraction of a second is seldom exact in
// binary and truncation could lose one. 1.5 becomes 1500, then 978307201500.
QDateTime ArchiveDate::toDateTime() const
{
    // A date read from a file may lie beyond any clock: saturated, it reads as an invalid date.
    const double milliseconds = std::round(secondsSinceReferenceDate * 1000.0) + double(kReferenceDateUnixMilliseconds);
    return QDateTime::fromMSecsSinceEpoch(NumberValue::saturatedInt64(milliseconds), Qt::UTC);
}

ArchiveValue ArchiveValue::fromBool(bool value)
{
    return make(value);
}
ArchiveValue ArchiveValue::fromInteger(int64_t value)
{
    return make(value);
}
ArchiveValue ArchiveValue::fromFloat(float value)
{
    return make(value);
}
ArchiveValue ArchiveValue::fromDouble(double value)
{
    return make(value);
}
ArchiveValue ArchiveValue::fromString(const QString& value)
{
    return make(value);
}
ArchiveValue ArchiveValue::fromData(const QByteArray& value)
{
    return make(value);
}
ArchiveValue ArchiveValue::fromDate(ArchiveDate value)
{
    return make(value);
}
ArchiveValue ArchiveValue::fromColor(Color value)
{
    return make(value);
}

// A null pointer becomes the null value, so a value built here with kind Array has an array behind
// it.
ArchiveValue ArchiveValue::fromArray(std::shared_ptr<Array> value)
{
    return value ? make(std::move(value)) : ArchiveValue();
}

// Each call makes a new shared array. Copies of the result refer to that same array, but two calls
// with equal contents give values that compare unequal.
ArchiveValue ArchiveValue::fromArray(Array value)
{
    return make(std::make_shared<Array>(std::move(value)));
}

ArchiveValue ArchiveValue::fromDictionary(std::shared_ptr<Dictionary> value)
{
    return value ? make(std::move(value)) : ArchiveValue();
}

ArchiveValue ArchiveValue::fromDictionary(Dictionary value)
{
    return make(std::make_shared<Dictionary>(std::move(value)));
}

ArchiveValue ArchiveValue::fromObject(std::shared_ptr<Archivable> value)
{
    return value ? make(std::move(value)) : ArchiveValue();
}

bool ArchiveValue::isNumber() const
{
    return kind() == Kind::Integer || kind() == Kind::Float || kind() == Kind::Double;
}

// Any nonzero number is true, so 0.5 reads as true here while toInteger() makes it 0. NaN also
// differs from zero and reads as true.
std::optional<bool> ArchiveValue::toBool() const
{
    if (kind() == Kind::Boolean)
        return std::get<bool>(value_);
    if (const auto number = toDouble())
        return *number != 0.0;
    return std::nullopt;
}

std::optional<int64_t> ArchiveValue::toInteger() const
{
    switch (kind()) {
    case Kind::Boolean:
        return std::get<bool>(value_) ? 1 : 0;
    case Kind::Integer:
        return std::get<int64_t>(value_);
    case Kind::Float:
    case Kind::Double: {
        // The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2. The range check
        // must come before the cast, which is undefined for values int64 cannot hold.
        const double value = std::trunc(*toDouble());
        // Bounds of int64 as doubles: -2^63 is exact, 2^63 is the first value past the end.
        if (!std::isfinite(value) || value < -9223372036854775808.0 || value >= 9223372036854775808.0)
            return std::nullopt;
        return int64_t(value);
    }
    default:
        return std::nullopt;
    }
}

std::optional<int> ArchiveValue::toInt() const
{
    // Checked before narrowing, so 2147483648 reads as empty and does not wrap to a negative
    // number.
    const auto value = toInteger();
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

std::optional<double> ArchiveValue::toDouble() const
{
    switch (kind()) {
    case Kind::Boolean:
        return std::get<bool>(value_) ? 1.0 : 0.0;
    case Kind::Integer:
        // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992. Read
        // them with toInteger() where each unit matters.
        return double(std::get<int64_t>(value_));
    case Kind::Float:
        return double(std::get<float>(value_));
    case Kind::Double:
        return std::get<double>(value_);
    default:
        return std::nullopt;
    }
}

std::optional<float> ArchiveValue::toFloat() const
{
    // A stored float is returned as it is; other numbers go through double and are rounded to
    // float, so the integer 16777217 becomes 16777216.
    if (kind() == Kind::Float)
        return std::get<float>(value_);
    const auto value = toDouble();
    return value ? std::optional<float>(float(*value)) : std::nullopt;
}

std::optional<QString> ArchiveValue::toString() const
{
    if (kind() == Kind::String)
        return std::get<QString>(value_);
    return std::nullopt;
}

std::optional<QByteArray> ArchiveValue::toData() const
{
    if (kind() == Kind::Data)
        return std::get<QByteArray>(value_);
    return std::nullopt;
}

std::optional<ArchiveDate> ArchiveValue::toDate() const
{
    if (kind() == Kind::Date)
        return std::get<ArchiveDate>(value_);
    return std::nullopt;
}

std::optional<Color> ArchiveValue::toColor() const
{
    if (kind() == Kind::Color)
        return std::get<Color>(value_);
    return std::nullopt;
}

// Hands out the shared array itself, not a copy: a change made through the pointer shows in every
// value that holds it. Another kind gives a null pointer.
std::shared_ptr<ArchiveValue::Array> ArchiveValue::array() const
{
    return kind() == Kind::Array ? std::get<std::shared_ptr<Array>>(value_) : nullptr;
}

std::shared_ptr<ArchiveValue::Dictionary> ArchiveValue::dictionary() const
{
    return kind() == Kind::Dictionary ? std::get<std::shared_ptr<Dictionary>>(value_) : nullptr;
}

std::shared_ptr<Archivable> ArchiveValue::object() const
{
    return kind() == Kind::Object ? std::get<std::shared_ptr<Archivable>>(value_) : nullptr;
}
