#pragma once

#include "screens/HandedOverFile.h"

#include <QString>

#include <optional>

// Files handed to the console by other applications (or named on its command line): each is
// copied under a free name into the folder where the console keeps files of its kind, never
// over a file that is there. Extensions compare exactly ("PDF" is not a document).
class ExternalFileIntake {
public:
    using Kind = HandedOverFile::Kind;
    using Stored = HandedOverFile;
    struct Folders {
        QString documents;
        QString projects;
        QString fixtures;
    };

    // The console's own folders.
    static Folders consoleFolders();
    explicit ExternalFileIntake(Folders folders);

    static std::optional<Kind> kindOf(const QString& path);
    // folder/fileName, or base-1.ext, base-2.ext ... when that name is taken.
    static QString freePath(const QString& folder, const QString& fileName);

    // Copies an existing file of a known kind into its folder; nothing for any other file.
    // The original is left where it is. A failed copy is logged, gives nothing and says why
    // in `failure`.
    std::optional<Stored> takeIn(const QString& path, QString* failure = nullptr) const;
    // Projects dropped at the top of the Documents folder move into the projects folder; the
    // autosave stays where it is.
    void moveProjectsFromDocuments() const;

private:
    QString folderFor(Kind kind) const;

    Folders folders_;
};
