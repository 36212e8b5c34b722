#pragma once

#include <QString>

// Where a file that could not be read whole is kept, so that nothing written later replaces it.
class DamagedFile {
public:
    // "<name> (damaged 2026-12-14 101530).<suffix>" beside the file, numbered when that name is
    // taken.
    static QString asidePath(const QString& path);
    // Whether a file name is one that asidePath gives.
    static bool isAsideName(const QString& fileName);
};
