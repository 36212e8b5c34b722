#pragma once

#include <QByteArray>
#include <QString>

class QTemporaryFile;

// Puts a file into a shared folder whole or not at all: the bytes go to a private temporary
// file in the destination's folder, which then replaces the destination by a rename (a link
// at the destination is replaced, never followed). On failure nothing is left behind. The
// console's own files (ProtectedFileName) are never replaced.
class FileStore {
public:
    static bool storeBytes(const QByteArray& bytes, const QString& destination);
    // Renames a complete temporary file of the destination's folder into place.
    static bool replaceWith(QTemporaryFile& temporary, const QString& destination);
};
