/*
 * Decides which folder a file belongs in and whether a path may be touched at all. The type lists
 * choose the folder from the extension. Path checks compare both the path as written and the path
 * with its links followed against the shared roots.
 */
#include "sharing/SharedFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QStringList kPictureTypes{"jpg", "jpeg", "png", "tif", "tiff"};
const QStringList kDocumentTypes{"pdf", "txt", "midimap"};
const QStringList kUnzipTypes{"jpg", "png", "tif", "tiff", "pdf", "midimap", "qtxfixture", "ostrella"};
const QString kZipType = QStringLiteral("zip");

// The deepest existing ancestor resolved through its links, with the rest appended.
QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(path);
    QString rest;
    // With only "/h/Images" existing, "/h/Images/new/a.png" is cut back twice, and "/new/a.png" is
    // put behind the resolved folder. A link whose target is missing stops the loop too; its
    // canonical path is empty, so isShared refuses it.
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const qsizetype slash = existing.lastIndexOf('/');
        if (slash <= 0)
            return QDir::cleanPath(path);
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + rest;
}

bool isInside(const QString& path, const QString& root)
{
    // The added "/" keeps "/h/Images2" from counting as inside "/h/Images".
    return !root.isEmpty() && (path == root || path.startsWith(root + "/"));
}
} // namespace

SharedFolders::SharedFolders(const QString& home)
    : DataHome(home)
{
}

std::optional<QString> SharedFolders::folderFor(const QString& name, Use use) const
{
    const QString type = extension(name);
    if (use == Use::Unzip && !kUnzipTypes.contains(type))
        return std::nullopt;
    if (type == "ostrella")
        return projects();
    if (type == "qtxfixture")
        return fixtures();
    if (kPictureTypes.contains(type))
        return images();
    // A zip has a folder only as an upload; for the other uses it falls through to nothing.
    if (kDocumentTypes.contains(type) || (type == kZipType && use == Use::Upload))
        return documents();
    return std::nullopt;
}

QString SharedFolders::extension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    // "a.tar.gz" gives "gz"; a name without a dot gives an empty text, which matches no type.
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool SharedFolders::isPlainName(const QString& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/'))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

bool SharedFolders::isShared(const QString& path) const
{
    const QString resolved = resolvedPath(path);
    if (resolved.isEmpty())
        return false;
    const QStringList roots = sharedRoots();
    return std::any_of(roots.begin(), roots.end(), [&](const QString& root) {
        // Both forms must lie in the same root, so a link leading from one shared folder into
        // another is refused.
        return isInside(resolved, resolvedPath(root)) && isInside(QDir::cleanPath(path), root);
    });
}

std::optional<QString> SharedFolders::pathBelowHome(const QString& relative) const
{
    if (relative.contains(QChar(0)))
        return std::nullopt;
    // "\" counts as a separator here so that "..\" cannot pass for a name.
    const QStringList components = QString(relative).replace('\\', '/').split('/');
    // Only a whole component counts, so "a..b" passes.
    if (components.contains(".."))
        return std::nullopt;
    return QDir::cleanPath(home() + "/" + relative);
}

QStringList SharedFolders::sharedRoots() const
{
    return {documents(), fixtures(), images(), visualiser(), html()};
}
