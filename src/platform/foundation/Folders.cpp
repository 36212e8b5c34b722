/*
 * Finds the data and resource folders from environment variables, with fallbacks when they are
 * unset or empty. Data paths run from dataRoot through DataHome::standard to a subfolder, and each
 * is created when asked for. Resource folders are only looked up, never created.
 */
#include "platform/foundation/Folders.h"

#include "platform/foundation/DataHome.h"
#include "platform/foundation/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const char* const productFolderName = "Ostrella";
const char* const identifier = "org.ostrella.Ostrella";

QString environmentPath(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// Returns the path even when the folder could not be made; the only sign is the logged warning.
QString created(const QString& path)
{
    Folders::ensureFolder(path);
    return path;
}

QStringList bundleCandidates()
{
    QStringList candidates;
    // applicationDirPath needs the application object, so before that exists only the build folder
    // is a candidate.
    if (QCoreApplication::instance()) {
        const QString executableFolder = QCoreApplication::applicationDirPath();
        candidates << executableFolder + "/resources" << executableFolder + "/../share/ostrella/resources";
    }
    // Added in every case, so bundle() can take the first entry without checking for an empty
    // list.
    candidates << QStringLiteral(OSTRELLA_BUILD_RESOURCES);
    return candidates;
}
} // namespace

QString Folders::dataRoot()
{
    // OSTRELLA_HOME is the root itself, while the other bases get the product folder added:
    // XDG_DATA_HOME=/srv gives /srv/Ostrella.
    QString root = environmentPath("OSTRELLA_HOME");
    if (root.isEmpty()) {
        QString base = environmentPath("XDG_DATA_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + "/.local/share";
        root = base + "/" + productFolderName;
    }
    return created(QDir::cleanPath(root));
}

QString Folders::documents()
{
    return created(DataHome::standard().documents());
}

QString Folders::library()
{
    return created(DataHome::standard().library());
}

QString Folders::applicationSupport()
{
    return created(DataHome::standard().applicationSupport());
}

QString Folders::preferences()
{
    return created(DataHome::standard().preferences());
}

QString Folders::bundle()
{
    const QString fromEnvironment = environmentPath("OSTRELLA_BUNDLE");
    // The variable wins over the candidates without a check that the folder exists.
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    const QStringList candidates = bundleCandidates();
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    Log::warning("No resources folder found; set OSTRELLA_BUNDLE");
    // With no candidate on disk the caller still gets a path, though nothing lies there.
    return QDir::cleanPath(candidates.first());
}

QString Folders::bundlePath(const QString& relativePath)
{
    return bundle() + "/" + relativePath;
}

QString Folders::bundleIdentifier()
{
    return QString::fromLatin1(identifier);
}

bool Folders::ensureFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    if (QDir().mkpath(path))
        return true;
    Log::warning(QStringLiteral("Failed creating folder %1").arg(path));
    return false;
}
