#include "sharing/ProjectName.h"

#include "show/ProjectFile.h"

#include <algorithm>

QString ProjectName::problemWith(const QString& name)
{
    if (name.isEmpty())
        return kEmptyName;
    if (name.contains('/'))
        return kSeparatorInName;
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return kControlCharacterInName;
    // Hidden files are left out of every listing, so such a project could not be opened.
    if (name.startsWith('.'))
        return kHiddenName;
    if (name == ProjectFile::kAutosaveName)
        return kAutosaveTaken;
    if (fileName(name).toUtf8().size() > kMaximumFileNameBytes)
        return kNameTooLong;
    return {};
}

QString ProjectName::fileName(const QString& name)
{
    return name + "." + ProjectFile::kFileExtension;
}
