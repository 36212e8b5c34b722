#pragma once

#include "platform/foundation/DataHome.h"

#include <QString>
#include <QStringList>

#include <optional>

// The folders the file server shares, below the home folder it serves (the parent of
// Documents): its documents, fixtures, images, visualiser projects and browser pages, and
// which file goes where by its extension. Extensions are the text after the
// last "." and compare case-sensitively. Nothing outside these folders is ever served,
// listed, written or removed: paths are resolved (symbolic links included) and checked.
class SharedFolders : public DataHome {
public:
    enum class Use { Upload, Delete, Unzip };

    explicit SharedFolders(const QString& home);

    // The folder a file of this name belongs in, or nothing when the use refuses its type.
    std::optional<QString> folderFor(const QString& name, Use use) const;
    static QString extension(const QString& name);
    // A single entry name: not empty, no "/", not "." or "..", no control characters.
    static bool isPlainName(const QString& name);

    // Whether `path` (existing or not) lies inside one of the shared folders once its
    // "." and ".." are resolved and, for the part that exists, its symbolic links followed.
    bool isShared(const QString& path) const;
    // The home folder followed by `relative` (percent escapes already decoded), or nothing
    // when a component is ".." (with "/" or "\\" as separator) or the text holds a NUL.
    std::optional<QString> pathBelowHome(const QString& relative) const;

private:
    QStringList sharedRoots() const;
};
