#pragma once

#include <QString>

// A project is saved as "<name>.ostrella" in the projects folder, so its name must be one
// plain file name: never a path that would leave the folder, never empty or too long.
class ProjectName {
public:
    static constexpr QLatin1String kEmptyName{"Please enter a name for the project."};
    static constexpr QLatin1String kSeparatorInName{"A project name cannot contain \"/\"."};
    static constexpr QLatin1String kControlCharacterInName{"A project name cannot contain control characters."};
    static constexpr QLatin1String kHiddenName{"A project name cannot begin with \".\"."};
    static constexpr QLatin1String kNameTooLong{"This project name is too long."};
    static constexpr QLatin1String kAutosaveTaken{"This name is kept for the autosave."};
    // The longest file name the file systems take, in bytes.
    static constexpr int kMaximumFileNameBytes = 255;

    // Why the name cannot be saved (one of the texts above), or empty when it can.
    static QString problemWith(const QString& name);
    // "<name>.ostrella".
    static QString fileName(const QString& name);
};
