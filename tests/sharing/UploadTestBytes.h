#pragma once

#include "sharing/ZipStreamWriter.h"

#include <QByteArray>
#include <QDateTime>

#include <utility>
#include <vector>

inline constexpr char kBoundary[] = "----OstrellaTestBoundary7MA4YWxk";

// A form body as the upload form sends it: the file part, then the button's part.
inline QByteArray formBody(const QByteArray& fileName, const QByteArray& bytes, bool withButton = true)
{
    const QByteArray delimiter = QByteArray("--") + kBoundary;
    QByteArray body = delimiter + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName
        + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n";
    if (withButton)
        body += delimiter + "\r\nContent-Disposition: form-data; name=\"button\"\r\n\r\nUpload\r\n";
    return body + delimiter + "--\r\n";
}

inline QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>>& entries)
{
    ZipStreamWriter writer;
    QByteArray zip;
    for (const auto& [name, bytes] : entries) {
        zip += writer.beginEntry(name, QDateTime::currentDateTime(), bytes.size());
        zip += writer.add(bytes.constData(), bytes.size());
        zip += writer.endEntry();
    }
    return zip + writer.finish();
}

// Writes a little-endian 32-bit value into the local header and the central directory record
// of a one-entry archive (offsets of the field within each record).
inline void patchBothHeaders(QByteArray& zip, int localOffset, int centralOffset, quint32 value)
{
    const auto put = [&zip](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((v >> (8 * i)) & 0xff);
    };
    put(localOffset, value);
    put(zip.indexOf(QByteArray("PK\x01\x02", 4)) + centralOffset, value);
}
