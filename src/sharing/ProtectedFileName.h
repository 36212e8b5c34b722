#pragma once

#include <QString>

#include <optional>

// The console's own files, which the file servers never write or remove whatever folder they
// would land in: the autosave, the copies kept of files that could not be read, the data home's
// lock file and the settings. Replacing the autosave from outside would lose the show at the
// next crash.
class ProtectedFileName {
public:
    // Why a file of this name is not taken or removed, or nothing when it may be.
    static std::optional<QString> refusal(const QString& fileName);
};
