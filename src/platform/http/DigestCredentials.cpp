/*
 * Parses a digest Authorization header and checks its response against a password. parse() matches
 * the scheme and lets readParameters() walk the rest, with one position that skipSpaces() and
 * readValue() move forward; it then refuses anything but MD5 with qop "auth". answer() recomputes
 * the response from the parsed fields, which is why nc is kept as text beside its number.
 */
#include "platform/http/DigestCredentials.h"

#include "platform/http/ConstantTimeEquals.h"

#include <QCryptographicHash>
#include <QHash>

namespace {
constexpr char kScheme[] = "digest";
// A count is eight hex digits; a few more are read as the number they name.
constexpr int kMaxCountDigits = 16;

QByteArray md5Hex(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

void skipSpaces(const QByteArray& text, qsizetype& at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
}

// A token or a quoted string (with its backslash escapes undone) starting at `at`.
std::optional<QByteArray> readValue(const QByteArray& text, qsizetype& at)
{
    QByteArray value;
    if (at < text.size() && text[at] == '"') {
        // A backslash is skipped and the character after it taken as it stands, so an escaped
        // quote does not end the value.
        for (++at; at < text.size() && text[at] != '"'; ++at) {
            if (text[at] == '\\' && at + 1 < text.size())
                ++at;
            value += text[at];
        }
        // The text ran out before the closing quote.
        if (at >= text.size())
            return std::nullopt;
        ++at;
        return value;
    }
    while (at < text.size() && text[at] != ',' && !isSpace(text[at]))
        value += text[at++];
    return value;
}

// The parameters after the scheme, names in lower case; nothing when they are malformed.
std::optional<QHash<QByteArray, QByteArray>> readParameters(const QByteArray& text, qsizetype at)
{
    QHash<QByteArray, QByteArray> parameters;
    while (true) {
        skipSpaces(text, at);
        // Empty list elements, as in "a=1,,b=2", are passed over.
        while (at < text.size() && text[at] == ',') {
            ++at;
            skipSpaces(text, at);
        }
        if (at >= text.size())
            return parameters;
        const qsizetype equals = text.indexOf('=', at);
        if (equals < 0)
            return std::nullopt;
        const QByteArray name = text.mid(at, equals - at).trimmed().toLower();
        at = equals + 1;
        skipSpaces(text, at);
        const std::optional<QByteArray> value = readValue(text, at);
        // A repeated name is refused, so a parameter cannot have two readings.
        if (!value || name.isEmpty() || parameters.contains(name))
            return std::nullopt;
        parameters.insert(name, *value);
    }
}
} // namespace

std::optional<DigestCredentials> DigestCredentials::parse(const QByteArray& header)
{
    const qsizetype schemeLength = qsizetype(sizeof kScheme - 1);
    // The size test keeps header[schemeLength] in range; the space test keeps a longer word that
    // merely starts with the scheme from matching.
    if (header.size() <= schemeLength || header.left(schemeLength).toLower() != kScheme
        || !isSpace(header[schemeLength]))
        return std::nullopt;
    const std::optional<QHash<QByteArray, QByteArray>> fields = readParameters(header, schemeLength);
    if (!fields)
        return std::nullopt;
    const QByteArray algorithm = fields->value("algorithm", "MD5");
    const QByteArray nc = fields->value("nc");
    bool countRead = false;
    // Read in base 16, so "0000000a" is 10. A missing nc is empty and fails to convert, which is
    // why the list of required names below leaves it out.
    const quint64 count = nc.toULongLong(&countRead, 16);
    if (algorithm.toUpper() != "MD5" || fields->value("qop") != "auth" || !countRead || nc.size() > kMaxCountDigits)
        return std::nullopt;
    DigestCredentials credentials{fields->value("username"), fields->value("realm"), fields->value("nonce"),
        fields->value("uri"), nc, count, fields->value("cnonce"), fields->value("response").toLower()};
    // value() gives an empty array for an absent field, so presence is tested separately; a field
    // that is present but empty passes.
    for (const char* required : {"username", "realm", "nonce", "uri", "cnonce", "response"})
        if (!fields->contains(required))
            return std::nullopt;
    return credentials;
}

bool DigestCredentials::answer(const QByteArray& method, const QString& password) const
{
    const QByteArray ha1 = md5Hex(userName + ':' + realm + ':' + password.toUtf8());
    const QByteArray ha2 = md5Hex(method + ':' + uri);
    // The count enters the hash as the digits sent: "00000001" and "1" are the same number but
    // give different responses.
    return constantTimeEquals(md5Hex(ha1 + ':' + nonce + ':' + nc + ':' + cnonce + ":auth:" + ha2), response);
}
