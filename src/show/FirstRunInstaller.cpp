/*
 * Sets up the user's folders from the application bundle: example projects are copied, while
 * factory fixtures stay in the bundle and are listed in an index file. Two saved settings, the
 * version and the application directory, are compared with the current ones to decide what to
 * redo. A new version triggers both steps; a changed directory or a missing index triggers just
 * the fixture step.
 */
#include "show/FirstRunInstaller.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "show/KVDMXFixturePreset.h"
#include "show/ProjectFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

namespace {

// Index entry keys.
const QString kNameKey = QStringLiteral("Name");
const QString kManufacturerKey = QStringLiteral("Manufacturer");
const QString kModelKey = QStringLiteral("Model");
const QString kPresetTypeKey = QStringLiteral("PresetType");

// Creates a missing folder and says so in the log either way; an existing one says nothing.
QString ensureFolder(const QString& path, const char* createdLine, const char* failedLine)
{
    if (QFileInfo(path).isDir())
        return path;
    // The call that creates the folder, with any missing parents, is inside the log argument, so
    // this line does more than log. The path is returned even if creation fails, and callers get
    // no other sign of it.
    Log::info("%s", QDir().mkpath(path) ? createdLine : failedLine);
    return path;
}

// Regular files below `folder` with exactly this extension, in a stable order.
QStringList filesWithExtension(const QString& folder, const QString& extension)
{
    QStringList paths;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        // The suffix is the part after the last dot and is compared with its case, so "a.b.ext"
        // matches "ext" but "a.EXT" does not.
        if (file.isFile() && !file.isSymLink() && file.suffix() == extension)
            paths << file.absoluteFilePath();
    }
    // The directory iterator promises no order, so sorting is what makes the result repeatable.
    paths.sort();
    return paths;
}

void copyIfAbsent(const QString& source, const QString& destination)
{
    const QFileInfo target(destination);
    // exists() follows links and is false for a broken one, so links are tested separately.
    // Whatever the user already has under this name is kept.
    if (target.exists() || target.isSymLink())
        return;
    QFile file(source);
    // The source is opened first, so an unreadable one leaves no empty folder behind.
    if (!file.open(QIODevice::ReadOnly) || !QDir().mkpath(target.absolutePath()))
        return;
    AtomicFile::writeAtomically(destination, file.readAll());
}

void ensureSupportFolders()
{
    const DataHome home = DataHome::standard();
    ensureFolder(home.library(), "Created library folder", "Failed creating library folder");
    ensureFolder(home.applicationSupport(), "Created app support folder", "Failed creating app support folder");
    ensureFolder(home.support(), "Created app docs folder", "Failed creating app docs folder");
    ensureFolder(home.supportDocuments(), "Created user docs folder", "Failed creating user docs folder");
    ensureFolder(home.visualiser(), "Created wysiwyg folder", "Failed creating wysiwyg folder");
    const QString images
        = ensureFolder(home.images(), "Created images refs folder", "Failed creating images refs folder");
    ensureFolder(
        images + "/thumbnails", "Created images thumbs refs folder", "Failed creating images thumb refs folder");
    ensureFolder(home.fixtures(), "Created app fixtures folder", "Failed creating fixtures folder");
}
} // namespace

FirstRunInstaller::Installation FirstRunInstaller::current()
{
    return {QStringLiteral(OSTRELLA_SHORT_VERSION), QFileInfo(Folders::bundle()).absoluteFilePath()};
}

void FirstRunInstaller::installIfNeeded(const Installation& now)
{
    UserDefaults& settings = UserDefaults::standard();
    const QString installedVersion = settings.stringForKey(kCurrentVersionKey).value_or(QString());
    // No saved version counts as a change, which covers the first run.
    const bool versionChanged = installedVersion.isEmpty() || installedVersion != now.version;
    if (versionChanged) {
        settings.setString(kCurrentVersionKey, now.version);
        copyExampleProjects();
    }
    // Read before the next line overwrites it, as the comparison below needs the old value.
    const QString previousDirectory = settings.stringForKey(kAppDirectoryKey).value_or(QString());
    settings.setString(kAppDirectoryKey, now.applicationDirectory);
    // The index holds absolute paths into the bundle, so moving the application makes them stale
    // even when the version is the same. Testing for the file also brings back an index that was
    // deleted or could not be written earlier.
    if (versionChanged || !QFileInfo::exists(factoryIndexPath()) || now.applicationDirectory != previousDirectory)
        copyFactoryFixtures();
}

void FirstRunInstaller::copyExampleProjects()
{
    const QString destination = projectsFolder();
    const QDir examples(Folders::bundlePath(kExampleProjectsFolder));
    // The path relative to the examples folder is kept, so an example in subfolder "a" lands in
    // subfolder "a" of the projects folder.
    for (const QString& source : filesWithExtension(examples.path(), QString(ProjectFile::kFileExtension)))
        copyIfAbsent(source, destination + "/" + examples.relativeFilePath(source));
}

void FirstRunInstaller::copyFactoryFixtures()
{
    // The index is written into the library folder, so the folders are made first.
    ensureSupportFolders();
    QVariantMap index;
    for (const QString& path : filesWithExtension(
             Folders::bundlePath(kFactoryFixturesFolder), QString::fromLatin1(KVDMXFixturePreset::kFileExtension))) {
        // The two folders above a preset name its model and manufacturer. For "M/N/file" the model
        // is "N", and one level further up gives the manufacturer "M".
        const QDir modelFolder = QFileInfo(path).dir();
        const QString model = modelFolder.dirName();
        const QString manufacturer = QFileInfo(modelFolder.absolutePath()).dir().dirName();
        // These are copies taken out of the variants, and empty ones for a name not met before, so
        // both levels must be put back below or the new entry is lost.
        QVariantMap models = index.value(manufacturer).toMap();
        QVariantList entries = models.value(model).toList();
        entries << QVariantMap{{kNameKey, path}, {kManufacturerKey, manufacturer}, {kModelKey, model},
            {kPresetTypeKey, QString::fromLatin1(kFactoryPresetType)}};
        models[model] = entries;
        index[manufacturer] = models;
    }
    // The index is built anew and replaces the old file whole, so presets no longer in the bundle
    // drop out. With no presets an empty index is still written.
    AtomicFile::writeAtomically(factoryIndexPath(), PropertyList::serialize(index, PropertyList::Format::Xml));
}

QString FirstRunInstaller::factoryIndexPath()
{
    return Folders::library() + "/" + kFactoryIndexFileName;
}

QString FirstRunInstaller::projectsFolder()
{
    // Creates the folder when it is missing, so asking for the path can change the disk.
    return ensureFolder(DataHome::standard().projects(), "Created app docs folder", "Failed creating app docs folder");
}
