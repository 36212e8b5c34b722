/*
 * Derives paths by joining names, with nested folders built on the method for their parent, so
 * that renaming a parent moves what lies below it. The joins never touch the disk; only standard()
 * does, because Folders::dataRoot creates the root folder when it is missing.
 */
#include "platform/foundation/DataHome.h"

#include "platform/foundation/Folders.h"

#include <QDir>

namespace {
const QString kProductFolder = QStringLiteral("Ostrella");

QString below(const QString& folder, const QString& name)
{
    // Adds the one separator itself, so names are passed without a leading slash.
    return folder + QLatin1Char('/') + name;
}
} // namespace

DataHome DataHome::standard()
{
    return DataHome(Folders::dataRoot());
}

// cleanPath drops a trailing slash before anything is joined: "/srv/data/" is kept as "/srv/data",
// and documents() gives "/srv/data/Documents".
DataHome::DataHome(const QString& home)
    : home_(QDir::cleanPath(home))
{
}

QString DataHome::documents() const
{
    return below(home_, QStringLiteral("Documents"));
}

QString DataHome::projects() const
{
    return below(documents(), kProductFolder);
}

QString DataHome::archive() const
{
    return below(documents(), QStringLiteral("OstrellaArchive.zip"));
}

QString DataHome::library() const
{
    return below(home_, QStringLiteral("Library"));
}

QString DataHome::preferences() const
{
    return below(library(), QStringLiteral("Preferences"));
}

QString DataHome::keychain() const
{
    return below(library(), QStringLiteral("Keychain"));
}

QString DataHome::presetIndex() const
{
    return below(library(), QStringLiteral("UserPresetFileList.plist"));
}

QString DataHome::applicationSupport() const
{
    return below(library(), QStringLiteral("Application Support"));
}

QString DataHome::support() const
{
    return below(applicationSupport(), kProductFolder);
}

QString DataHome::supportDocuments() const
{
    // Not the folder documents() gives: this one lies under Application Support.
    return below(support(), QStringLiteral("Documents"));
}

QString DataHome::fixtures() const
{
    return below(support(), QStringLiteral("Fixtures"));
}

QString DataHome::images() const
{
    return below(support(), QStringLiteral("Images"));
}

QString DataHome::visualiser() const
{
    return below(support(), QStringLiteral("WYSIWYG"));
}

QString DataHome::midiMaps() const
{
    return below(support(), QStringLiteral("MIDI Maps"));
}

QString DataHome::html() const
{
    return below(support(), QStringLiteral("HTML"));
}
