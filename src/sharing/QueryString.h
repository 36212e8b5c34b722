#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

// Reading the route and parameters of a request target as the file server does.
class QueryString {
public:
    using Dictionary = std::map<QString, std::optional<QString>>;

    // Every "key=value" of the query: the value is the rest after the first "=" (further
    // "=" kept), nothing for a piece without "="; both decoded as UTF-8.
    static Dictionary dictionaryByDecodingQueryString(const QByteArray& uri);
    // The target before its first "?".
    static QByteArray routeName(const QByteArray& uri);
    // The value of a route's single parameter: the query split at "=" must give `key` first;
    // the second part is decoded and returned (anything after a further "=" is ignored).
    static std::optional<QString> routeParameter(const QByteArray& uri, const QString& key);
    static QString decoded(const QByteArray& text);

private:
    static std::optional<QByteArray> query(const QByteArray& uri);
};
