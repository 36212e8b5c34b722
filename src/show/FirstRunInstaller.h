#pragma once

#include <QString>

// The installs of a first launch: the example projects are copied into the documents'
// project folder (never over a file already there), and the index of the factory fixture
// files, which stay in the bundle, is written to "FactoryPresets.plist" in the library
// folder. Both happen again when the version changes; the index also when the bundle has
// moved (its entries hold absolute paths into it) or when it is missing.
class FirstRunInstaller {
public:
    static constexpr char kExampleProjectsFolder[] = "Example Projects";
    static constexpr char kFactoryFixturesFolder[] = "Factory Fixtures";
    static constexpr char kFactoryIndexFileName[] = "FactoryPresets.plist";
    static constexpr char kFactoryPresetType[] = "Factory";
    // Settings: the version of the last install and the bundle folder seen at the last launch.
    static constexpr char kCurrentVersionKey[] = "CurrentVersion";
    static constexpr char kAppDirectoryKey[] = "AppDirectory";

    // What the install compares with the settings of the previous launch.
    struct Installation {
        QString version;
        QString applicationDirectory;
    };
    // This build's short version string and the bundle's folder.
    static Installation current();

    // The version and folder tests of a launch, then the installs they call for.
    static void installIfNeeded(const Installation& now = current());
    static void copyExampleProjects();
    static void copyFactoryFixtures();

    static QString factoryIndexPath();
    // Documents/Ostrella, created (with a diagnostic line) when missing.
    static QString projectsFolder();
};
