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

    Type type() const { return m_type; }
    bool isType(Type type) const { return m_type == type; }

    bool booleanValue() const { return m_integer != 0; }
    int64_t integerValue() const { return m_integer; }
    double realValue() const { return m_real; }
    bool isSinglePrecision() const { return m_single; }
    const QString& stringValue() const { return m_string; }
    const QByteArray& dataValue() const { return m_data; }
    double dateValue() const { return m_real; }
    uint64_t uidValue() const { return static_cast<uint64_t>(m_integer); }
    const Array& arrayValue() const { return m_array; }
    const Dictionary& dictionaryValue() const { return m_dictionary; }

    // The value stored under key in a dictionary; null when absent or not a dictionary.
    const ArchivePropertyList* value(const QString& key) const;

    explicit ArchivePropertyList(Type type) : m_type(type) {}

private:
    Type m_type;
    int64_t m_integer = 0;
    double m_real = 0.0;
    bool m_single = false;
    QString m_string;
    QByteArray m_data;
    Array m_array;
    Dictionary m_dictionary;
};
