#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// One byte range of a "Range: bytes=..." request header, resolved against the file's size.
struct ByteRange {
    qint64 offset = 0;
    qint64 length = 0;

    enum class Outcome { WholeFile, Partial, Unsatisfiable };
    // A missing, malformed or multi-range header asks for the whole file.
    static Outcome parse(const QByteArray& header, qint64 fileSize, ByteRange* range);
};
