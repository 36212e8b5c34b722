#pragma once

#include <QString>

// Where the console keeps its files. The data root is $OSTRELLA_HOME, else
// $XDG_DATA_HOME/Ostrella, else ~/.local/share/Ostrella; the folders under it are named by
// DataHome. The bundle holds the read-only resources. Each folder is created when asked for;
// a failure is logged and the path is returned all the same, so the caller's own file
// operation reports the error.
class Folders {
public:
    static QString dataRoot();
    static QString documents();
    static QString library();
    static QString applicationSupport(); // Library/Application Support
    static QString preferences(); // Library/Preferences
    // $OSTRELLA_BUNDLE, else resources/ next to the executable, under the install prefix or
    // in the source tree of the build.
    static QString bundle();
    static QString bundlePath(const QString& relativePath);
    // The console's reverse-DNS identifier; it names the settings file.
    static QString bundleIdentifier();
    // Creates the folder and its parents when missing; false (and a log line) on failure.
    static bool ensureFolder(const QString& path);
};
