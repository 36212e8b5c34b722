#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Property-list values as QVariants, read from and written to the platform's property-list
// files (binary or XML) through libplist. Values: bool, integers, float and double, QString,
// QByteArray, QDateTime, QVariantList / QStringList and QVariantMap of these.
class PropertyList {
public:
    enum class Format { Binary, Xml };

    // Whether `value` (and everything inside it) can be stored in a property list.
    static bool isStorable(const QVariant& value);
    // Empty when the value is not storable.
    static QByteArray serialize(const QVariant& value, Format format = Format::Binary);
    // Binary or XML. Nothing when the data is no property list, nests too deeply or holds a
    // value kind that has no QVariant form here.
    static std::optional<QVariant> parse(const QByteArray& data);
};
