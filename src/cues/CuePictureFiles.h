#pragma once

#include "platform/foundation/DataHome.h"
#include "show/QTXOstrellaCue.h"
#include "show/ShowTypes.h"

#include <QImage>
#include <QString>
#include <QStringList>

class QDateTime;

// The cue pictures on disk: the images folder with its "thumbnails" folder for cues of every
// type but the visualiser's, and one folder per visualiser project for those. A picture is a
// file; beside it, in the thumbnails folder, lie its fixed-size thumbnails named after its base
// name (the file name without its last extension). A cue names its picture by a plain file
// name (a visualiser cue by project/file); any other path is treated as no readable picture,
// so that a project file can never point the console outside these folders.
class CuePictureFiles {
public:
    static constexpr int kPictureSide = 800;
    static constexpr int kJpegQuality = 95;
    static constexpr int kRoundSide = 48;
    static constexpr int kRoundCorner = 6;
    static constexpr int kStackRowSide = 72;
    static constexpr int kBrowserSide = 75;
    static constexpr char kThumbnailsFolder[] = "thumbnails";
    static constexpr char kSquare256[] = "_256sq.jpg";
    static constexpr char kSquare72[] = "_72sq.jpg";
    static constexpr char kSquare57[] = "_57sq.jpg";
    static constexpr char kRound48[] = "_48rnd.png";
    static constexpr char kBrowser75[] = "_75sq.jpg";

    explicit CuePictureFiles(const DataHome& home);

    QString imagesFolder() const;
    QString visualiserFolder() const;
    // The folder that holds the cue's picture, or empty when its path is not one of ours.
    QString folderForCue(const QTXOstrellaCue& cue) const;
    // The picture file's full path, or empty for no picture or a path that is not ours.
    QString picturePath(const QTXOstrellaCue& cue) const;
    static bool isVisualiserCue(const QTXOstrellaCue& cue);
    static bool hasPicture(const QTXOstrellaCue& cue);
    // A single file or folder name: no separator, not "." or "..".
    static bool isPlainName(const QString& name);
    static QString baseName(const QString& fileName);
    // "%f.jpg" of the seconds since 1970.
    static QString newPictureName(const QDateTime& now);
    // The image shown for a cue without a picture.
    static QString defaultImageName(const QTXOstrellaCue& cue);

    // A picture file turned upright by its orientation tag and scaled down to at most 800 on
    // its longer side; null when it cannot be read.
    static QImage loadUpright(const QString& path);
    // Centre-cropped (and enlarged when small) to fill side × side.
    static QImage square(const QImage& upright, int side);

    // Stores the picture of the cue and its four thumbnails. With `saveOriginal` the image is
    // written as a new picture file and becomes the cue's picture (empty path when that fails);
    // without, the thumbnails are made for the file the cue already names. The old picture's
    // thumbnails go unless another cue of `cues` shows the same picture. Returns whether a new
    // picture file was written.
    bool saveImagesFromImage(const QImage& image, QTXOstrellaCue& cue, bool saveOriginal, const CueList& cues) const;
    // A file of the images folder becomes the cue's picture (a visualiser cue gets a copy in
    // its project folder); false when that cannot be done.
    bool assignImagesFolderPicture(QTXOstrellaCue& cue, const QString& picturePath) const;
    // The thumbnails of an imported visualiser cue's own picture; no picture file is written.
    void saveThumbnails(const QTXOstrellaCue& cue) const;
    // The picture leaves the cue. The thumbnails of a cue that is not a visualiser cue go when
    // no other cue shows the picture; the picture file stays.
    void clearPicture(QTXOstrellaCue& cue, const CueList& cues) const;
    // A thumbnail of the cue's picture, read or rebuilt from the picture when missing; null
    // when the cue has no readable picture. Every screen that shows a cue's picture asks here,
    // and none clears the picture path of a cue whose file is gone: the file may come back
    // (a copied project, a remounted folder).
    QImage roundThumbnail(const QTXOstrellaCue& cue) const;
    QImage squareThumbnail(const QTXOstrellaCue& cue, int side, const char* suffix) const;

    // The picture files of the images folder in listing order (extensions png, tif, tiff, jpg,
    // jpeg exactly as written), as full paths.
    QStringList imagesFolderItems() const;
    // The browser's thumbnail of a file of the images folder: read, or made once and kept.
    QImage browserThumbnail(const QString& picturePath) const;

private:
    QString thumbnailsFolderOf(const QString& folder) const;
    bool ensureThumbnailsFolder(const QString& folder) const;
    void deleteWrittenThumbnails(const QTXOstrellaCue& cue, const CueList& cues) const;
    void writeThumbnails(const QImage& base, const QString& folder, const QString& fileName) const;
    QString projectOf(const QTXOstrellaCue& cue) const;
    QString storedName(const QTXOstrellaCue& cue, const QString& fileName) const;
    QString writableFolder(const QTXOstrellaCue& cue) const;
    QImage thumbnail(const QTXOstrellaCue& cue, int side, const char* suffix, bool round) const;
    QImage cachedOrBuilt(const QString& picture, const QString& thumbnail, int side, bool round) const;

    DataHome home_;
};
