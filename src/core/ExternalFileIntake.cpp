/*
 * Sorts a file by the text after its last dot into project, fixture or document, and copies it
 * into the folder for that kind under a name that is still free. takeIn chains the steps: kindOf,
 * folderFor, freePath, then the copy. moveProjectsFromDocuments uses the same free names to bring
 * stray projects into the projects folder. The folders are given at construction and are the only
 * state.
 */
#include "core/ExternalFileIntake.h"

#include "platform/foundation/DataHome.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/Log.h"
#include "show/FirstRunInstaller.h"
#include "show/KVDMXFixturePreset.h"
#include "show/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kDocumentExtension = QStringLiteral("pdf");
const QString kDSStore = QStringLiteral(".DS_Store");
const QString kTransferred = QStringLiteral("successful file open and transfer");

// The text after the last ".", compared exactly.
QString extensionOf(const QString& name)
{
    // "show.tar.gz" gives "gz"; a name without a dot, or ending in one, gives an empty text, which
    // freePath treats as no extension.
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}
} // namespace

ExternalFileIntake::Folders ExternalFileIntake::consoleFolders()
{
    return {::Folders::documents(), FirstRunInstaller::projectsFolder(), DataHome::standard().fixtures()};
}

ExternalFileIntake::ExternalFileIntake(Folders folders)
    : folders_(std::move(folders))
{
}

std::optional<ExternalFileIntake::Kind> ExternalFileIntake::kindOf(const QString& path)
{
    const QString extension = extensionOf(QFileInfo(path).fileName());
    if (extension == ProjectFile::kFileExtension)
        return Kind::Project;
    if (extension == QLatin1String(KVDMXFixturePreset::kFileExtension))
        return Kind::Fixture;
    if (extension == kDocumentExtension)
        return Kind::Document;
    return std::nullopt;
}

QString ExternalFileIntake::freePath(const QString& folder, const QString& fileName)
{
    const QString first = folder + "/" + fileName;
    const QString extension = extensionOf(fileName);
    // Cuts the extension and its dot, so "a/show.pdf" leaves "a/show"; without an extension the
    // number goes at the very end.
    const QString base = extension.isEmpty() ? first : first.left(first.size() - extension.size() - 1);
    QString path = first;
    // QFileInfo::exists follows links, so a link whose target is gone counts as missing; isSymLink
    // makes its name count as taken too.
    for (int n = 1; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = extension.isEmpty() ? QStringLiteral("%1-%2").arg(base).arg(n)
                                   : QStringLiteral("%1-%2.%3").arg(base).arg(n).arg(extension);
    return path;
}

QString ExternalFileIntake::folderFor(Kind kind) const
{
    switch (kind) {
    case Kind::Project:
        return folders_.projects;
    case Kind::Fixture:
        return folders_.fixtures;
    case Kind::Document:
        break;
    }
    return folders_.documents;
}

std::optional<ExternalFileIntake::Stored> ExternalFileIntake::takeIn(const QString& path, QString* failure) const
{
    const QFileInfo file(path);
    const std::optional<Kind> kind = kindOf(path);
    // isFile is false for a folder and for a missing path. `failure` is not written here, only
    // when a copy fails.
    if (!kind || !file.isFile())
        return std::nullopt;
    const QString folder = folderFor(*kind);
    QDir().mkpath(folder);
    const QString destination = freePath(folder, file.fileName());
    QFile original(file.absoluteFilePath());
    // QFile::copy does not overwrite, so a file that appears at the destination after freePath
    // looked makes the copy fail.
    if (!original.copy(destination)) {
        Log::warning(
            QStringLiteral("Could not copy \"%1\" to \"%2\": %3").arg(path, destination, original.errorString()));
        if (failure)
            *failure = original.errorString();
        return std::nullopt;
    }
    Log::info(kTransferred);
    return Stored{*kind, destination};
}

void ExternalFileIntake::moveProjectsFromDocuments() const
{
    QDir().mkpath(folders_.projects);
    const QStringList entries = QDir(folders_.documents).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry == kDSStore || extensionOf(entry) != ProjectFile::kFileExtension)
            continue;
        // The test above has made sure that the entry ends in a dot and the extension, so there is
        // enough to chop.
        if (entry.chopped(ProjectFile::kFileExtension.size() + 1) == ProjectFile::kAutosaveName)
            continue;
        const QString source = folders_.documents + "/" + entry;
        // The source is removed only once its copy exists; after a failed copy the project stays
        // in Documents for the next call.
        if (QFile::copy(source, freePath(folders_.projects, entry))) {
            Log::info(kTransferred);
            QFile::remove(source);
        }
    }
}
