/*
 * Turns a Range header into an offset and length within a file of known size. The text after the
 * unit is split at its first dash, and the sides that hold a number decide the form: first and
 * last, first alone, or a suffix counted from the end. `range` is written only for Partial.
 */
#include "platform/http/ByteRange.h"

namespace {
constexpr char kUnitPrefix[] = "bytes=";

std::optional<qint64> number(const QByteArray& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // toLongLong() would also take a sign, so only digits pass; a number too big for qint64 is
    // still refused through ok.
    for (const char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}
} // namespace

ByteRange::Outcome ByteRange::parse(const QByteArray& header, qint64 fileSize, ByteRange* range)
{
    const QByteArray text = header.trimmed();
    if (!text.startsWith(kUnitPrefix))
        return Outcome::WholeFile;
    const QByteArray rangeText = text.mid(sizeof(kUnitPrefix) - 1).trimmed();
    const qsizetype dash = rangeText.indexOf('-');
    if (dash < 0 || rangeText.contains(','))
        return Outcome::WholeFile;
    const std::optional<qint64> first = number(rangeText.left(dash).trimmed());
    const std::optional<qint64> last = number(rangeText.mid(dash + 1).trimmed());
    qint64 start = 0;
    qint64 end = fileSize - 1;
    if (first) {
        start = *first;
        if (last)
            end = std::min(*last, fileSize - 1);
        else if (!rangeText.mid(dash + 1).trimmed().isEmpty())
            return Outcome::WholeFile;
    } else if (last && rangeText.left(dash).trimmed().isEmpty()) {
        // With 1000 bytes, "-200" gives start 800 and end 999; a suffix longer than the file
        // starts at 0.
        start = std::max<qint64>(0, fileSize - *last);
        if (*last == 0)
            return Outcome::Unsatisfiable;
    } else {
        return Outcome::WholeFile;
    }
    if (first && last && *last < *first)
        return Outcome::WholeFile;
    // An empty file ends here too, as start is at least 0.
    if (start >= fileSize)
        return Outcome::Unsatisfiable;
    range->offset = start;
    range->length = end - start + 1;
    return Outcome::Partial;
}
