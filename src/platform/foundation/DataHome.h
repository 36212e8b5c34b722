#pragma once

#include <QString>

// Every folder and index file of the console's data home, each named once: Documents/ (what
// the file server shares, projects in Documents/Ostrella) and Library/ (settings, secrets,
// the fixture index and, in Application Support/Ostrella, fixtures, pictures, visualiser
// projects, MIDI maps and the browser pages). A value: paths only, nothing is created.
class DataHome {
public:
    // The home at the data root (Folders::dataRoot).
    static DataHome standard();

    explicit DataHome(const QString& home);

    QString home() const { return home_; }
    QString documents() const;
    QString projects() const; // Documents/Ostrella
    QString archive() const; // Documents/OstrellaArchive.zip
    QString library() const;
    QString preferences() const; // Library/Preferences
    QString keychain() const; // Library/Keychain
    QString presetIndex() const; // Library/UserPresetFileList.plist
    QString applicationSupport() const; // Library/Application Support
    QString support() const; // Library/Application Support/Ostrella
    QString supportDocuments() const;
    QString fixtures() const;
    QString images() const;
    QString visualiser() const;
    QString midiMaps() const;
    QString html() const;

private:
    QString home_;
};
