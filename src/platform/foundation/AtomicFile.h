#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

// Writes a file whole or not at all: the data goes to a temporary file beside the target,
// which then replaces it. A failed write leaves the old file as it was, logs a diagnostic
// line and reports the reason.
class AtomicFile {
public:
    // Takes the next piece of the file; false when it could not be written.
    using Chunks = std::function<bool(const char* data, qsizetype size)>;
    // Hands the file's bytes to chunks piece by piece, so that a large file is never held whole;
    // false (with the reason, unless a piece could not be written) keeps the old file.
    using Producer = std::function<bool(const Chunks& chunks, QString* reason)>;

    // `permissions`, when given, are set on the new file before any data is written to it.
    static bool writeAtomically(const QString& path, const QByteArray& data, QString* error = nullptr,
        std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    static bool writeAtomically(const QString& path, const Producer& produce, QString* error = nullptr,
        std::optional<QFileDevice::Permissions> permissions = std::nullopt);
};
