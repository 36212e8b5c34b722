/*
 * Maps a cue's stored picture path to files on disk and keeps small copies of each picture in a
 * thumbnails folder beside it. Ordinary cues store a bare file name in the images folder;
 * visualiser cues store project/file below the visualiser folder. Thumbnail names come from the
 * picture's name, so a change of picture must delete the old thumbnails while the cue still holds
 * the old path. Reading goes through cachedOrBuilt, which rebuilds a missing thumbnail, so failed
 * thumbnail writes are tolerated. The class holds just the folder locations; the picture's state
 * lives in the cue and on disk.
 */
#include "cues/CuePictureFiles.h"

#include "platform/foundation/Log.h"
#include "widgets/QTXImageAdditions.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>

namespace {
const QString kTracksDefault = QStringLiteral("coverflow_tracks_tv.png");
const QString kInputDefault = QStringLiteral("coverflow_input_tv.png");
const QStringList kPictureExtensions{QStringLiteral("png"), QStringLiteral("tif"), QStringLiteral("tiff"),
    QStringLiteral("jpg"), QStringLiteral("jpeg")};
const QString kHiddenListingEntry = QStringLiteral(".DS_Store");
constexpr char kJpeg[] = "jpg";
constexpr char kPng[] = "png";

// A cue without a type is treated as FromTracks throughout this class, which places its picture in
// the images folder.
int typeOf(const QTXOstrellaCue& cue)
{
    return cue.cueType().value_or(QTXOstrellaCue::FromTracks);
}

// Written whole through a temporary file, so a reader never finds half a thumbnail.
bool writeImage(const QImage& image, const QString& path, const char* format, int quality)
{
    // A null image is refused before the file is opened, so a thumbnail already at this path stays
    // as it was.
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    // The temporary file replaces the target only here; a failed commit returns false and leaves
    // the old file.
    return file.commit();
}

bool writeJpeg(const QImage& image, const QString& path)
{
    // JPEG has no transparency, so the alpha channel is dropped first. The rounded thumbnail needs
    // it for its corners and is written as PNG instead.
    return writeImage(image.convertToFormat(QImage::Format_RGB32), path, kJpeg, CuePictureFiles::kJpegQuality);
}

QImage rounded(const QImage& square)
{
    return QTXImageAdditions::makeRoundCornerImage(
        square, CuePictureFiles::kRoundCorner, CuePictureFiles::kRoundCorner);
}

// No orientation handling is needed here: this reads thumbnails, which were made from pictures
// already turned upright.
QImage readImage(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}
} // namespace

CuePictureFiles::CuePictureFiles(const DataHome& home)
    : home_(home)
{
}

QString CuePictureFiles::imagesFolder() const
{
    return home_.images();
}

QString CuePictureFiles::visualiserFolder() const
{
    return home_.visualiser();
}

bool CuePictureFiles::isVisualiserCue(const QTXOstrellaCue& cue)
{
    return typeOf(cue) == QTXOstrellaCue::VisualizerData;
}

// Tells only whether a path is stored. The path may still be unusable or its file gone, which
// picturePath and thumbnail check.
bool CuePictureFiles::hasPicture(const QTXOstrellaCue& cue)
{
    return !cue.assignedPicturePath().value_or(QString()).isEmpty();
}

// Accepts a name only as a single path component. Folder and file names taken from a cue's path
// pass through here before they are joined to a folder, so a part such as ".." cannot lead out of
// it.
bool CuePictureFiles::isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString CuePictureFiles::baseName(const QString& fileName)
{
    // Cuts at the last dot only. Names from newPictureName contain two, and cutting
    // 1700000000.250000.jpg at the first would give all pictures of one second the same thumbnail
    // names.
    return QFileInfo(fileName).completeBaseName();
}

QString CuePictureFiles::newPictureName(const QDateTime& now)
{
    // Seconds since the epoch with six decimals: 1700000000250 ms becomes 1700000000.250000.jpg,
    // so names one millisecond apart differ.
    return QString::asprintf("%f.jpg", double(now.toMSecsSinceEpoch()) / 1000.0);
}

QString CuePictureFiles::defaultImageName(const QTXOstrellaCue& cue)
{
    const int type = typeOf(cue);
    return type == QTXOstrellaCue::FromDMXInput || type == QTXOstrellaCue::VisualizerData ? kInputDefault
                                                                                          : kTracksDefault;
}

// A visualiser cue's path ends in project/file; the parts before are not used.
QString CuePictureFiles::folderForCue(const QTXOstrellaCue& cue) const
{
    const QString path = cue.assignedPicturePath().value_or(QString());
    if (!isVisualiserCue(cue))
        return imagesFolder();
    // For "a/Demo/pic.jpg" the folder is Demo below the visualiser folder. A path with fewer than
    // two parts names no project and gives an empty string, which callers take as no picture.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 2 || !isPlainName(parts.at(parts.size() - 2)))
        return {};
    return QDir(visualiserFolder()).filePath(parts.at(parts.size() - 2));
}

QString CuePictureFiles::picturePath(const QTXOstrellaCue& cue) const
{
    const QString path = cue.assignedPicturePath().value_or(QString());
    // An ordinary cue's path must be a plain name as a whole, so "sub/pic.jpg" gives no picture.
    // For a visualiser cue the text after the last slash counts, and a path ending in a slash
    // gives none either. The file itself is not looked for here.
    const QString fileName = isVisualiserCue(cue) ? path.section(QLatin1Char('/'), -1) : path;
    const QString folder = folderForCue(cue);
    if (folder.isEmpty() || !isPlainName(fileName))
        return {};
    return QDir(folder).filePath(fileName);
}

QImage CuePictureFiles::loadUpright(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return QTXImageAdditions::scaleAndRotateImage(image, QTXImageAdditions::Up);
}

QImage CuePictureFiles::square(const QImage& upright, int side)
{
    return QTXImageAdditions::thumbnailFromImage(upright, QSizeF(side, side));
}

QString CuePictureFiles::thumbnailsFolderOf(const QString& folder) const
{
    return QDir(folder).filePath(QLatin1String(kThumbnailsFolder));
}

bool CuePictureFiles::ensureThumbnailsFolder(const QString& folder) const
{
    const QString thumbnails = thumbnailsFolderOf(folder);
    if (QFileInfo(thumbnails).isDir())
        return true;
    // mkpath also creates missing parents, so the picture folder itself comes into being here if
    // need be.
    if (QDir().mkpath(thumbnails)) {
        Log::info("Created images thumbs refs folder");
        return true;
    }
    Log::warning("Failed creating images thumb refs folder");
    return false;
}

// Another cue showing the same picture keeps its thumbnails.
void CuePictureFiles::deleteWrittenThumbnails(const QTXOstrellaCue& cue, const CueList& cues) const
{
    const QString picture = picturePath(cue);
    if (picture.isEmpty())
        return;
    // The cue is left out by address, so the list must hold this same object and not a copy; a
    // copy would count as another user of the picture and keep the thumbnails.
    const bool shared = std::any_of(cues.begin(), cues.end(),
        [&](const CuePtr& other) { return other && other.get() != &cue && picturePath(*other) == picture; });
    if (shared)
        return;
    const QString folder = folderForCue(cue);
    ensureThumbnailsFolder(folder);
    const QDir thumbnails(thumbnailsFolderOf(folder));
    const QString base = baseName(QFileInfo(picture).fileName());
    // These are the four files that writeThumbnails makes. A file that does not exist is passed
    // over, and the browser's own thumbnail is left in place.
    for (const char* suffix : {kSquare256, kSquare72, kSquare57, kRound48})
        QFile::remove(thumbnails.filePath(base + QLatin1String(suffix)));
}

void CuePictureFiles::writeThumbnails(const QImage& base, const QString& folder, const QString& fileName) const
{
    if (!isPlainName(fileName) || !ensureThumbnailsFolder(folder))
        return;
    const QDir thumbnails(thumbnailsFolderOf(folder));
    const QString stem = baseName(fileName);
    // The results are not checked: a size that could not be written is built again when it is next
    // asked for.
    writeJpeg(square(base, 256), thumbnails.filePath(stem + QLatin1String(kSquare256)));
    writeJpeg(square(base, kStackRowSide), thumbnails.filePath(stem + QLatin1String(kSquare72)));
    writeJpeg(square(base, 57), thumbnails.filePath(stem + QLatin1String(kSquare57)));
    writeImage(rounded(square(base, kRoundSide)), thumbnails.filePath(stem + QLatin1String(kRound48)), kPng, -1);
}

// A visualiser cue keeps its pictures in its project folder and names them project/file, so
// that the readers find them whichever way they came.
QString CuePictureFiles::projectOf(const QTXOstrellaCue& cue) const
{
    const QStringList parts = cue.assignedPicturePath().value_or(QString()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The project in the path comes first; the cue's project name is used only when the path has
    // no project part, as before its first picture. A project part that is no plain name gives an
    // empty result without trying the other.
    const QString project
        = parts.size() >= 2 ? parts.at(parts.size() - 2) : cue.visualizerProjectName().value_or(QString());
    return isPlainName(project) ? project : QString();
}

QString CuePictureFiles::storedName(const QTXOstrellaCue& cue, const QString& fileName) const
{
    // Callers first make sure that writableFolder is not empty; without a project a visualiser cue
    // would get a name starting with a slash.
    return isVisualiserCue(cue) ? projectOf(cue) + QLatin1Char('/') + fileName : fileName;
}

// Unlike folderForCue, this also finds a folder for a visualiser cue that has no picture yet,
// through its project name.
QString CuePictureFiles::writableFolder(const QTXOstrellaCue& cue) const
{
    if (!isVisualiserCue(cue))
        return imagesFolder();
    const QString project = projectOf(cue);
    return project.isEmpty() ? QString() : QDir(visualiserFolder()).filePath(project);
}

bool CuePictureFiles::saveImagesFromImage(
    const QImage& image, QTXOstrellaCue& cue, bool saveOriginal, const CueList& cues) const
{
    const QString folder = writableFolder(cue);
    // This must come before the path changes below, since the names of the files to delete are
    // derived from the old path.
    deleteWrittenThumbnails(cue, cues);
    if (folder.isEmpty())
        return false;
    // Stored picture and thumbnails all start from this upright square, so a new original is saved
    // in this size and not in that of the incoming photo.
    const QImage base = square(QTXImageAdditions::scaleAndRotateImage(image, QTXImageAdditions::Up), kPictureSide);
    // Without saveOriginal the thumbnails go to the picture the cue already names. With no path
    // the name is empty and writeThumbnails does nothing.
    QString fileName = cue.assignedPicturePath().value_or(QString()).section(QLatin1Char('/'), -1);
    bool written = false;
    if (saveOriginal) {
        QDateTime now = QDateTime::currentDateTimeUtc();
        fileName = newPictureName(now);
        // Two pictures stored within one millisecond must not overwrite each other.
        while (QFileInfo::exists(QDir(folder).filePath(fileName)))
            fileName = newPictureName(now = now.addMSecs(1));
        written = QDir().mkpath(folder) && writeJpeg(base, QDir(folder).filePath(fileName));
        // After a failed write the path is emptied, so the cue does not point at a file that is
        // not there.
        cue.setAssignedPicturePath(written ? storedName(cue, fileName) : QString());
    }
    writeThumbnails(base, folder, fileName);
    // True means a new picture file was stored. Writing just the thumbnails returns false, which
    // is not an error.
    return written;
}

bool CuePictureFiles::assignImagesFolderPicture(QTXOstrellaCue& cue, const QString& picturePath) const
{
    const QString fileName = QFileInfo(picturePath).fileName();
    if (!isVisualiserCue(cue)) {
        // Only the name is kept, so the chosen file must lie directly in the images folder, where
        // picturePath will look for it.
        cue.setAssignedPicturePath(fileName);
        return true;
    }
    const QString folder = writableFolder(cue);
    if (folder.isEmpty())
        return false;
    const QString copy = QDir(folder).filePath(fileName);
    // QFile::copy does not overwrite and fails if the target exists, so a file of that name
    // already in the project is used as it is. When the copy fails, the cue keeps its old path.
    if (!QFileInfo::exists(copy) && !QFile::copy(picturePath, copy))
        return false;
    cue.setAssignedPicturePath(storedName(cue, fileName));
    return true;
}

void CuePictureFiles::saveThumbnails(const QTXOstrellaCue& cue) const
{
    const QString picture = picturePath(cue);
    if (picture.isEmpty())
        return;
    const QImage upright = loadUpright(picture);
    // An unreadable picture leaves the existing thumbnails untouched.
    if (!upright.isNull())
        writeThumbnails(square(upright, kPictureSide), folderForCue(cue), QFileInfo(picture).fileName());
}

void CuePictureFiles::clearPicture(QTXOstrellaCue& cue, const CueList& cues) const
{
    // The thumbnails go before the path is emptied, as their names come from it. A visualiser cue
    // keeps its thumbnails, and the picture file stays in either case.
    if (!isVisualiserCue(cue))
        deleteWrittenThumbnails(cue, cues);
    cue.setAssignedPicturePath(QString());
}

QImage CuePictureFiles::cachedOrBuilt(const QString& picture, const QString& thumbnail, int side, bool round) const
{
    // A readable thumbnail is returned without comparing it with the picture, so code that
    // replaces a picture under the same name must delete or rewrite its thumbnails.
    QImage image = readImage(thumbnail);
    if (!image.isNull())
        return image;
    image = square(loadUpright(picture), side);
    if (round)
        image = rounded(image);
    if (image.isNull())
        return {};
    // A failed write is ignored: the caller still gets the image, and the next call builds it
    // again.
    if (round)
        writeImage(image, thumbnail, kPng, -1);
    else
        writeJpeg(image, thumbnail);
    return image;
}

QImage CuePictureFiles::thumbnail(const QTXOstrellaCue& cue, int side, const char* suffix, bool round) const
{
    const QString picture = picturePath(cue);
    // The picture file must exist even when its thumbnail is cached, so a cue whose picture was
    // removed gets a null image.
    if (picture.isEmpty() || !QFileInfo(picture).isFile())
        return {};
    const QString folder = QFileInfo(picture).path();
    if (!ensureThumbnailsFolder(folder))
        return square(loadUpright(picture), side);
    const QString name
        = QDir(thumbnailsFolderOf(folder)).filePath(baseName(QFileInfo(picture).fileName()) + QLatin1String(suffix));
    return cachedOrBuilt(picture, name, side, round);
}

QImage CuePictureFiles::roundThumbnail(const QTXOstrellaCue& cue) const
{
    return thumbnail(cue, kRoundSide, kRound48, true);
}

QImage CuePictureFiles::squareThumbnail(const QTXOstrellaCue& cue, int side, const char* suffix) const
{
    return thumbnail(cue, side, suffix, false);
}

QStringList CuePictureFiles::imagesFolderItems() const
{
    const QDir folder(imagesFolder());
    QStringList items;
    // Entries come unsorted, in the order the file system gives. The result holds full paths, the
    // form that assignImagesFolderPicture and browserThumbnail take.
    for (const QString& name :
        folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort)) {
        if (name != kHiddenListingEntry && kPictureExtensions.contains(QFileInfo(name).suffix()))
            items.append(folder.filePath(name));
    }
    return items;
}

QImage CuePictureFiles::browserThumbnail(const QString& picturePath) const
{
    const QString name = QDir(thumbnailsFolderOf(imagesFolder()))
                             .filePath(baseName(QFileInfo(picturePath).fileName()) + QLatin1String(kBrowser75));
    // This size is not written ahead with the others; it is made the first time it is asked for.
    return cachedOrBuilt(picturePath, name, kBrowserSide, false);
}
