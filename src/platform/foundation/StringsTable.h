#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// A strings table in the platform's text form: `"key" = "value";` entries with /* */ and //
// comments and the escapes \" \\ \n \t \r and \Uxxxx; UTF-8, or UTF-16 with a byte-order mark.
class StringsTable {
public:
    // Nothing when the text is not a well-formed table (the error says where).
    static std::optional<QHash<QString, QString>> parse(const QByteArray& data, QString* error = nullptr);
};
