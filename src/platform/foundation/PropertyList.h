#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// Property-list values as QVariants, read from and written to the platform's property-list
// files (binary or XML) through libplist. Values: bool, integers, float and double, QString,
// QByteArray, QDateTime, QVariantList / QStringList and QVariantMap of these.
class PropertyList {
public:
    enum class Format { Binary, Xml };
    // Values a parsed list may hold, counted as written out (a value referenced twice counts
    // twice): far more than any settings or index file, few enough to write back at once.
    static constexpr uint64_t kMaxValues = uint64_t(1) << 20;

    // Whether `value` (and everything inside it) can be stored in a property list.
    static bool isStorable(const QVariant& value);
    // Empty when the value is not storable.
    static QByteArray serialize(const QVariant& value, Format format = Format::Binary);
    // Binary or XML. Nothing when the data is no property list (or longer than any the
    // reader takes), nests too deeply, holds more than kMaxValues or a value kind that has no
    // QVariant form here.
    static std::optional<QVariant> parse(const QByteArray& data);
};
