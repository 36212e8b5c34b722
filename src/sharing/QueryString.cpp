/*
 * Splits a request target at its first "?" into a route and a query, then reads the query either
 * as a dictionary of pairs or as one expected parameter. Splitting comes before percent-decoding,
 * so an escaped "&" or "=" stays part of its text.
 */
#include "sharing/QueryString.h"

#include <QList>

QueryString::Dictionary QueryString::dictionaryByDecodingQueryString(const QByteArray& uri)
{
    Dictionary dictionary;
    const std::optional<QByteArray> text = query(uri);
    if (!text || text->isEmpty())
        return dictionary;
    for (const QByteArray& piece : text->split('&')) {
        const QList<QByteArray> parts = piece.split('=');
        std::optional<QString> value;
        // For "a=b=c" the first part is "a", so the value starts at index 2 and is "b=c".
        if (parts.size() > 1)
            value = decoded(piece.mid(parts.first().size() + 1));
        // A repeated key keeps its last value.
        dictionary[decoded(parts.first())] = value;
    }
    return dictionary;
}

QByteArray QueryString::routeName(const QByteArray& uri)
{
    const qsizetype mark = uri.indexOf('?');
    return mark < 0 ? uri : uri.left(mark);
}

std::optional<QString> QueryString::routeParameter(const QByteArray& uri, const QString& key)
{
    const std::optional<QByteArray> text = query(uri);
    if (!text)
        return std::nullopt;
    const QList<QByteArray> parts = text->split('=');
    if (parts.size() < 2 || decoded(parts.at(0)) != key)
        return std::nullopt;
    return decoded(parts.at(1));
}

QString QueryString::decoded(const QByteArray& text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

std::optional<QByteArray> QueryString::query(const QByteArray& uri)
{
    const qsizetype mark = uri.indexOf('?');
    if (mark < 0)
        return std::nullopt;
    const qsizetype fragment = uri.indexOf('#', mark);
    // "/f?x=1#t" has its mark at 2 and fragment at 6, giving the three bytes "x=1".
    return uri.mid(mark + 1, fragment < 0 ? -1 : fragment - mark - 1);
}
