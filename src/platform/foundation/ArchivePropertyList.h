#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// One node of a property list as the keyed archives use it. Containers hold their children
// through shared pointers so that a binary list whose objects are referenced from several
// places is read without copying them (a small file can otherwise expand without bound).
class ArchivePropertyList {
public:
    enum class Type { Boolean, Integer, Real, String, Data, Date, Uid, Array, Dictionary };
    using Node = std::shared_ptr<const ArchivePropertyList>;
    using Array = std::vector<Node>;
    using Dictionary = std::vector<std::pair<QString, Node>>;

    static Node boolean(bool value);
    static Node integer(int64_t value);
    // A real written as a 32-bit float stays one when read back.
    static Node real(double value, bool isSinglePrecision = false);
    static Node string(const QString& value);
    static Node data(const QByteArray& value);
    // Seconds since 2001-01-01 00:00:00 UTC, the reference date of property lists.
    static Node date(double secondsSinceReferenceDate);
    static Node uid(uint64_t value);
    static Node array(Array items);
    static Node dictionary(Dictionary entries);

    Type type() const { return type_; }
    bool isType(Type type) const { return type_ == type; }

    bool booleanValue() const { return integer_ != 0; }
    int64_t integerValue() const { return integer_; }
    double realValue() const { return real_; }
    bool isSinglePrecision() const { return single_; }
    const QString& stringValue() const { return string_; }
    const QByteArray& dataValue() const { return data_; }
    double dateValue() const { return real_; }
    uint64_t uidValue() const { return static_cast<uint64_t>(integer_); }
    const Array& arrayValue() const { return array_; }
    const Dictionary& dictionaryValue() const { return dictionary_; }

    // The value stored under key in a dictionary; null when absent or not a dictionary.
    const ArchivePropertyList* value(const QString& key) const;
    const ArchivePropertyList* value(QLatin1StringView key) const;
    const ArchivePropertyList* value(QStringView key) const;

    explicit ArchivePropertyList(Type type)
        : type_(type)
    {
    }

private:
    Type type_;
    int64_t integer_ = 0;
    double real_ = 0.0;
    bool single_ = false;
    QString string_;
    QByteArray data_;
    Array array_;
    Dictionary dictionary_;
};
