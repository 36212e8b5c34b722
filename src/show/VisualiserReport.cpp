/*
 * Turns tab-separated text into one map per fixture line, pairing each field with the column name
 * at the same position in the header.
 */
#include "show/VisualiserReport.h"

#include <algorithm>

namespace {
constexpr char kLineFeed = '\n';
constexpr char kTab = '\t';
constexpr char kComment = '#';

bool isSkipped(QByteArrayView line)
{
    return line.isEmpty() || line.front() == kComment;
}

QStringList fieldsOf(QByteArrayView line)
{
    // Empty parts are kept by the split, so an empty field in the middle does not shift later ones
    // to the wrong column.
    return QString::fromLatin1(line).split(QLatin1Char(kTab));
}

VisualiserReport::Record recordOf(const QStringList& header, const QStringList& fields)
{
    VisualiserReport::Record record;
    const qsizetype count = std::min(header.size(), fields.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (!fields[i].isEmpty())
            record.insert(header[i], fields[i]);
    }
    return record;
}
} // namespace

QList<VisualiserReport::Record> VisualiserReport::arrayFromTSV(QByteArrayView text, qsizetype maximumLines)
{
    QList<Record> records;
    QStringList header;
    bool haveHeader = false;
    qsizetype start = 0;
    // Skipped lines and the header count towards the maximum too. A start equal to the size is
    // still valid: it is the empty line after a final line feed.
    for (qsizetype lines = 0; start <= text.size() && lines < maximumLines; ++lines) {
        qsizetype end = text.indexOf(kLineFeed, start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        if (isSkipped(line))
            continue;
        if (!haveHeader) {
            header = fieldsOf(line);
            haveHeader = true;
            continue;
        }
        Record record = recordOf(header, fieldsOf(line));
        if (!record.isEmpty())
            records.append(std::move(record));
    }
    return records;
}

qsizetype VisualiserReport::lineCount(QByteArrayView text)
{
    // Agrees with how arrayFromTSV() counts: empty text is one line, and "a" with a line feed is
    // two.
    return text.count(kLineFeed) + 1;
}
