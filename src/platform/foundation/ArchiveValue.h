#pragma once

#include "platform/foundation/Color.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class Archivable;

// A point in time as archives store it: seconds since 2001-01-01 00:00:00 UTC.
struct ArchiveDate {
    double secondsSinceReferenceDate = 0.0;

    static ArchiveDate now();
    static ArchiveDate fromDateTime(const QDateTime& dateTime);
    QDateTime toDateTime() const;

    friend bool operator==(const ArchiveDate&, const ArchiveDate&) = default;
};

// One value inside a keyed archive: null, a boolean, a number (integer, 32-bit float or
// double, kept apart so that floats round-trip exactly), a string, data, a date, a colour, an
// array, a string-keyed dictionary or an archivable object. Arrays, dictionaries and objects
// are held by shared pointer: a value reached from two places is one value, archived once and
// read back as one.
class ArchiveValue {
public:
    enum class Kind { Null, Boolean, Integer, Float, Double, String, Data, Date, Color, Array, Dictionary, Object };
    using Array = std::vector<ArchiveValue>;
    using Dictionary = std::map<QString, ArchiveValue>;

    ArchiveValue() = default;
    static ArchiveValue fromBool(bool value);
    static ArchiveValue fromInteger(int64_t value);
    static ArchiveValue fromFloat(float value);
    static ArchiveValue fromDouble(double value);
    static ArchiveValue fromString(const QString& value);
    static ArchiveValue fromData(const QByteArray& value);
    static ArchiveValue fromDate(ArchiveDate value);
    static ArchiveValue fromColor(Color value);
    static ArchiveValue fromArray(std::shared_ptr<Array> value);
    static ArchiveValue fromArray(Array value);
    static ArchiveValue fromDictionary(std::shared_ptr<Dictionary> value);
    static ArchiveValue fromDictionary(Dictionary value);
    // A null pointer gives the null value.
    static ArchiveValue fromObject(std::shared_ptr<Archivable> value);

    Kind kind() const { return Kind(value_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const;

    // Typed reads: empty when the value is of another kind. Numbers convert between their
    // forms (and booleans read as 0 or 1); an integer read fails when the value does not fit.
    std::optional<bool> toBool() const;
    std::optional<int64_t> toInteger() const;
    std::optional<int> toInt() const;
    std::optional<double> toDouble() const;
    std::optional<float> toFloat() const;
    std::optional<QString> toString() const;
    std::optional<QByteArray> toData() const;
    std::optional<ArchiveDate> toDate() const;
    std::optional<Color> toColor() const;
    std::shared_ptr<Array> array() const;
    std::shared_ptr<Dictionary> dictionary() const;
    std::shared_ptr<Archivable> object() const;
    template <class T> std::shared_ptr<T> objectAs() const { return std::dynamic_pointer_cast<T>(object()); }

    // Scalars compare by value; arrays, dictionaries and objects by identity.
    friend bool operator==(const ArchiveValue&, const ArchiveValue&) = default;

private:
    using Storage = std::variant<std::monostate, bool, int64_t, float, double, QString, QByteArray, ArchiveDate, Color,
        std::shared_ptr<Array>, std::shared_ptr<Dictionary>, std::shared_ptr<Archivable>>;
    template <class T> static ArchiveValue make(T value)
    {
        ArchiveValue result;
        result.value_ = std::move(value);
        return result;
    }

    Storage value_;
};
