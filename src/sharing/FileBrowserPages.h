#pragma once

#include "sharing/SharedFolders.h"

#include <QString>

// The HTML pages of the file server: the root page with the shared folders, the page of one
// folder with its files, and the archive page. Each is the page template with the title, the
// device header and the body put in at its insertion marks, and ends with the upload form.
// Names from disk are HTML-escaped and percent-encoded in links.
class FileBrowserPages {
public:
    FileBrowserPages(SharedFolders folders, QString deviceName, QString deviceAddress);

    QString createBrowseableRootIndex() const;
    QString createArchiveIndex() const;
    // `folderPath` with its percent escapes decoded. `pageFolder`: the folder's name as the
    // page's URL ends in it when that URL lacks the final "/", so that the files' links, relative
    // to the page, still lead into the folder; empty for a URL that ends in "/".
    QString createBrowseableIndex(const QString& folderPath, const QString& pageFolder = QString()) const;

    // The size in KiB, one decimal, right-aligned in eight characters.
    static QString sizeText(qint64 bytes);
    // The picture of the device in the page header.
    static QString devicePicture(bool onAPad);

private:
    QString page(const QString& body) const;
    QString deviceHeader() const;
    QString imageCell(const QString& picture, bool spaceBeforeClose = true) const;
    QString backRow() const;
    QString fileRow(const QString& folderPath, const QString& name, const QString& pageFolder) const;
    static QString uploadForm();

    SharedFolders folders_;
    QString deviceName_;
    QString deviceAddress_;
};
