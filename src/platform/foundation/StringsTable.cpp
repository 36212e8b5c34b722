/*
 * Turns the bytes of a strings table into a hash of keys and values, or into an error that names a
 * line. The bytes are first decoded to one QString, then a recursive-descent parser walks over it
 * with a single position that its methods share and only move forward. Each parsing step either
 * consumes what it recognises or sets the error text and reports failure, and the main loop turns
 * the first failure into the caller's message. No partial table is returned.
 */
#include "platform/foundation/StringsTable.h"

#include <QStringDecoder>

namespace {
QString decoded(const QByteArray& data)
{
    // The byte-order mark both selects the decoder and is cut off, so it never reaches the parser,
    // which would take it for a stray character. Without a mark the bytes are read as UTF-8.
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(data.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder(data.mid(2));
    }
    const QByteArray utf8 = data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data;
    return QString::fromUtf8(utf8);
}

class Parser {
public:
    explicit Parser(const QString& text)
        : text_(text)
    {
    }

    std::optional<QHash<QString, QString>> run(QString* error)
    {
        QHash<QString, QString> entries;
        // False means either a clean end or an open comment; the error text checked after the loop
        // tells them apart.
        while (skipBlanksAndComments()) {
            auto key = quoted();
            if (!key || !expect('='))
                return failed(error);
            skipBlanksAndComments();
            auto value = quoted();
            if (!value || !expect(';'))
                return failed(error);
            // A repeated key keeps its last value: "a" = "1"; "a" = "2"; leaves a with 2.
            entries.insert(*key, *value);
        }
        if (!errorText_.isEmpty())
            return failed(error);
        return entries;
    }

private:
    // Moves past blanks and comments; false at the end of the text (or an open comment).
    bool skipBlanksAndComments()
    {
        while (position_ < text_.size()) {
            if (text_[position_].isSpace()) {
                ++position_;
            } else if (text_.mid(position_, 2) == "//") {
                const qsizetype end = text_.indexOf('\n', position_);
                position_ = end < 0 ? text_.size() : end + 1;
            } else if (text_.mid(position_, 2) == "/*") {
                const qsizetype end = text_.indexOf("*/", position_ + 2);
                if (end < 0) {
                    errorText_ = QStringLiteral("unterminated comment");
                    return false;
                }
                position_ = end + 2;
            } else {
                return true;
            }
        }
        return false;
    }

    // Skips blanks and comments first, so they may stand before the equals sign and the semicolon.
    bool expect(QChar character)
    {
        skipBlanksAndComments();
        if (position_ < text_.size() && text_[position_] == character) {
            ++position_;
            return true;
        }
        errorText_ = QStringLiteral("expected '%1'").arg(character);
        return false;
    }

    // Must be called with the position on the opening quote; on success it leaves the position
    // just after the closing one. Line breaks inside the quotes are kept as part of the text.
    std::optional<QString> quoted()
    {
        if (position_ >= text_.size() || text_[position_] != '"') {
            errorText_ = QStringLiteral("expected a quoted text");
            return std::nullopt;
        }
        ++position_;
        QString result;
        while (position_ < text_.size()) {
            const QChar character = text_[position_++];
            if (character == '"')
                return result;
            if (character != '\\') {
                result.append(character);
            } else if (!escape(result)) {
                return std::nullopt;
            }
        }
        errorText_ = QStringLiteral("unterminated text");
        return std::nullopt;
    }

    bool escape(QString& result)
    {
        if (position_ >= text_.size()) {
            errorText_ = QStringLiteral("unterminated text");
            return false;
        }
        const QChar character = text_[position_++];
        switch (character.unicode()) {
        case 'n':
            result.append('\n');
            return true;
        case 't':
            result.append('\t');
            return true;
        case 'r':
            result.append('\r');
            return true;
        case 'U':
        case 'u':
            return unicodeEscape(result);
        default:
            result.append(character);
            return true;
        }
    }

    // Appends one UTF-16 code unit, so \U00e9 gives é, and a character beyond 16 bits takes two
    // escapes in a row, one for each surrogate.
    bool unicodeEscape(QString& result)
    {
        bool ok = false;
        const uint code = text_.mid(position_, 4).toUInt(&ok, 16);
        if (!ok || text_.mid(position_, 4).size() != 4) {
            errorText_ = QStringLiteral("bad \\U escape");
            return false;
        }
        position_ += 4;
        result.append(QChar(char16_t(code)));
        return true;
    }

    std::nullopt_t failed(QString* error) const
    {
        if (error) {
            const qsizetype line = text_.left(position_).count('\n') + 1;
            *error = QStringLiteral("line %1: %2").arg(line).arg(errorText_);
        }
        return std::nullopt;
    }

    // Only a reference: the text must outlive the parser.
    const QString& text_;
    qsizetype position_ = 0;
    QString errorText_;
};
} // namespace

std::optional<QHash<QString, QString>> StringsTable::parse(const QByteArray& data, QString* error)
{
    const QString text = decoded(data);
    return Parser(text).run(error);
}
