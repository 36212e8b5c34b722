/*
 * Matches a bare file name against the console's own files and gives the text to show when it is
 * one of them, or nothing when it may be replaced or deleted.
 */
#include "sharing/ProtectedFileName.h"

#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/DataHomeLock.h"
#include "platform/foundation/UserDefaults.h"
#include "show/ProjectFile.h"

namespace {
const QString kAutosave = ProjectFile::kAutosaveName + "." + ProjectFile::kFileExtension;
const QString kNotHere = QStringLiteral(" It is never replaced or deleted from here.");
} // namespace

std::optional<QString> ProtectedFileName::refusal(const QString& fileName)
{
    // This and the name tests below are exact and case-sensitive.
    if (fileName == kAutosave)
        return QStringLiteral("This is the console's autosave, which holds the show in use.") + kNotHere;
    // Aside copies are recognised by a test on the name, since there is no single fixed name to
    // compare with.
    if (DamagedFile::isAsideName(fileName))
        return QStringLiteral("This is the copy the console keeps of a file it could not read.") + kNotHere;
    if (fileName == QLatin1String(DataHomeLock::kLockFileName))
        return QStringLiteral("This is the console's lock file.") + kNotHere;
    if (fileName == UserDefaults::fileName())
        return QStringLiteral("This is the console's settings file.") + kNotHere;
    return std::nullopt;
}
