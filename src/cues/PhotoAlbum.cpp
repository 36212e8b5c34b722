/*
 * Works on the desktop's pictures folder: a file dialog opened there hands the picked path to a
 * callback, and a photo is written there as a JPEG under a name made from the given time. Both
 * ways get the folder from the same function.
 */
#include "cues/PhotoAlbum.h"

#include "cues/CuePictureFiles.h"
#include "platform/foundation/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// The kinds the images folder lists, and the desktop's common photo kinds.
const QString kImagesFilter = QStringLiteral("Images (*.jpg *.jpeg *.png *.tif *.tiff *.bmp *.gif *.webp)");
} // namespace

QString PhotoAlbum::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void PhotoAlbum::choose(QWidget* parent, std::function<void(const QString&)> chosen)
{
    auto* dialog = new QFileDialog(parent ? parent->window() : nullptr, QString(), folder(), kImagesFilter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(chosen));
    dialog->open();
}

bool PhotoAlbum::save(const QImage& photo, const QDateTime& now)
{
    const QString album = folder();
    QSaveFile file(QDir(album).filePath(CuePictureFiles::newPictureName(now)));
    QImageWriter writer(&file, "jpg");
    writer.setQuality(CuePictureFiles::kJpegQuality);
    // The order matters: the folder must exist before the file opens in it, and QSaveFile puts the
    // photo under its final name only at commit, so a failed step leaves no half-written picture.
    const bool saved = QDir().mkpath(album) && file.open(QIODevice::WriteOnly) && writer.write(photo) && file.commit();
    if (!saved)
        Log::warning(QStringLiteral("Could not keep the photo in %1").arg(album));
    return saved;
}
