#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

// Writes a file whole or not at all: the data goes to a temporary file beside the target,
// which then replaces it. A failed write leaves the old file as it was, logs a diagnostic
// line and reports the reason.
class AtomicFile {
public:
    // `permissions`, when given, are set on the new file before any data is written to it.
    static bool writeAtomically(const QString& path, const QByteArray& data, QString* error = nullptr,
        std::optional<QFileDevice::Permissions> permissions = std::nullopt);
};
