/*
 * Checks how cue pictures are loaded, stored, reduced to thumbnails and cleared, using actual
 * files in a temporary data folder. Tests write a two-coloured picture, give a cue its name and
 * then look at the files and at the cue's reference. The reference and the files have separate
 * lives: a failed load keeps the reference, and clearing it leaves the picture itself on disk.
 * Thumbnails sit in a folder beside the pictures and are shared by cues that name the same
 * picture.
 */
#include "cues/CuePictureFiles.h"

#include "platform/foundation/DataHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A picture whose left half is red and right half blue, so that a turn shows where it went.
QImage twoHalves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

// Uses thresholds, not equality, because JPEG storage and scaling shift the colours slightly.
bool isReddish(const QColor& color)
{
    return color.red() > 200 && color.blue() < 60;
}

class CuePictureFilesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(files_.imagesFolder() + QStringLiteral("/thumbnails"))); }

    // The turn is written only as a tag and the pixels stay as given, so a reader that ignores the
    // tag sees them unturned. The file format follows from the name's extension. The check is an
    // EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    QString writePicture(const QString& name, const QImage& image, QImageIOHandler::Transformations turn = {})
    {
        const QString path = QDir(files_.imagesFolder()).filePath(name);
        QImageWriter writer(path);
        writer.setTransformation(turn);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return path;
    }

    QString thumbnail(const QString& name) const
    {
        return files_.imagesFolder() + QStringLiteral("/thumbnails/") + name;
    }

    // The path goes into the cue unchecked, which lets tests assign broken, missing and outside
    // references.
    static CuePtr cueWithPicture(const QString& path, int type = QTXOstrellaCue::FromTracks)
    {
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->setCueType(type);
        cue->setAssignedPicturePath(path);
        return cue;
    }

    QTemporaryDir root_;
    // Built from the path of root_, so it must stay declared after it.
    CuePictureFiles files_{DataHome(root_.path())};
};

TEST_F(CuePictureFilesTest, StoredPictureIsAnUprightCentreCropOfEightHundred)
{
    // The sources cover one larger than 800, two that must be enlarged and one with a mirror tag.
    // The last is drawn with red on the left, so upright it must have red on the right.
    struct Case {
        QSize source;
        QImageIOHandler::Transformations turn;
        bool redOnLeft;
    };
    for (const Case& c : {Case{{1600, 1200}, QImageIOHandler::TransformationNone, true},
             Case{{300, 200}, QImageIOHandler::TransformationNone, true},
             Case{{8, 6}, QImageIOHandler::TransformationNone, true},
             Case{{600, 800}, QImageIOHandler::TransformationMirror, false}}) {
        const QImage upright = CuePictureFiles::loadUpright(
            writePicture(QStringLiteral("source.jpg"), twoHalves(c.source.width(), c.source.height()), c.turn));
        auto cue = cueWithPicture({});
        // Passing true stores the picture as a new file and puts that file's name into the cue,
        // which is read back on the next line.
        ASSERT_TRUE(files_.saveImagesFromImage(upright, *cue, true, {cue}));
        const QString name = cue->assignedPicturePath().value();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{6}\\.jpg$")).match(name).hasMatch())
            << name.toStdString();
        const QImage stored(QDir(files_.imagesFolder()).filePath(name));
        ASSERT_EQ(stored.size(), QSize(800, 800));
        // Samples are taken 100 pixels from either side, well away from the middle, where
        // cropping, scaling and JPEG blend the two colours. The centre crop keeps the colour
        // boundary at 400.
        EXPECT_EQ(isReddish(stored.pixelColor(100, 400)), c.redOnLeft) << c.source.width();
        EXPECT_EQ(isReddish(stored.pixelColor(700, 400)), !c.redOnLeft) << c.source.width();
        // The generated name has a dot of its own, so only the last extension may be cut off:
        // "12.000345.jpg" must give "12.000345".
        const QString base = CuePictureFiles::baseName(name);
        EXPECT_EQ(base + QStringLiteral(".jpg"), name);
        for (const auto& [suffix, side] :
            {std::pair{"_256sq.jpg", 256}, {"_72sq.jpg", 72}, {"_57sq.jpg", 57}, {"_48rnd.png", 48}})
            EXPECT_EQ(QImage(thumbnail(base + QLatin1String(suffix))).size(), QSize(side, side)) << suffix;
    }
}

TEST_F(CuePictureFilesTest, OrientationTagsTurnThePictureUpright)
{
    // Stored turned by the tag, the picture reads back as drawn.
    for (const auto turn : {QImageIOHandler::TransformationRotate90, QImageIOHandler::TransformationRotate180,
             QImageIOHandler::TransformationRotate270}) {
        const QImage drawn = twoHalves(40, 20);
        // The pixels are turned the opposite way to the tag, so that applying the tag restores the
        // drawing. For a quarter turn, 40 × 20 is stored as 20 × 40. A half turn undoes itself.
        const QImage stored
            = drawn.transformed(QTransform().rotate(turn == QImageIOHandler::TransformationRotate90 ? -90
                    : turn == QImageIOHandler::TransformationRotate180                              ? 180
                                                                                                    : 90));
        const QImage upright = CuePictureFiles::loadUpright(writePicture(QStringLiteral("turned.jpg"), stored, turn));
        ASSERT_EQ(upright.size(), QSize(40, 20)) << int(turn);
        // The size alone would not tell a half turn from none, or a quarter turn the wrong way
        // from the right one, so the colours decide.
        EXPECT_TRUE(isReddish(upright.pixelColor(5, 10))) << int(turn);
        EXPECT_FALSE(isReddish(upright.pixelColor(35, 10))) << int(turn);
    }
}

TEST_F(CuePictureFilesTest, HugeAndUnreadablePictures)
{
    const QImage huge = CuePictureFiles::loadUpright(writePicture(QStringLiteral("huge.png"), twoHalves(4000, 1000)));
    // The longer side is brought down to 800 and the proportions are kept: 4000 × 1000 divided by
    // 5.
    EXPECT_EQ(huge.size(), QSize(800, 200));
    QFile corrupt(QDir(files_.imagesFolder()).filePath(QStringLiteral("corrupt.jpg")));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("\xff\xd8\xff\xe0 not a picture");
    corrupt.close();
    EXPECT_TRUE(CuePictureFiles::loadUpright(corrupt.fileName()).isNull());
    const auto cue = cueWithPicture(QStringLiteral("corrupt.jpg"));
    EXPECT_TRUE(files_.roundThumbnail(*cue).isNull());
    // A picture that cannot be read yields no thumbnail, but the cue goes on naming it.
    EXPECT_EQ(cue->assignedPicturePath(), QStringLiteral("corrupt.jpg"));

    // Decompression bombs: headers of 50,000 × 50,000 pixels (10 GB decoded) in a hundred
    // bytes. The decoder refuses them before it allocates.
    const std::pair<QString, QByteArray> bombs[] = {
        {QStringLiteral("bomb.png"),
            QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000c3500000c35008060000004baf3dca0000000c494441547"
                                "8da6360a00c00000040000189c9af430000000049454e44ae426082")},
        {QStringLiteral("bomb.jpg"),
            QByteArray::fromHex("ffd8ffdb004300" + QByteArray("01").repeated(64)
                + "ffc0000b08c350c35001011100ffda0008010100003f00" + QByteArray("0").repeated(32) + "ffd9")},
    };
    for (const auto& [name, bytes] : bombs) {
        QFile bomb(QDir(files_.imagesFolder()).filePath(name));
        ASSERT_TRUE(bomb.open(QIODevice::WriteOnly));
        bomb.write(bytes);
        bomb.close();
        // Goes through both ways in: loading the file directly and asking for a cue's thumbnail.
        EXPECT_TRUE(CuePictureFiles::loadUpright(bomb.fileName()).isNull()) << name.toStdString();
        EXPECT_TRUE(files_.roundThumbnail(*cueWithPicture(name)).isNull()) << name.toStdString();
    }
}

TEST_F(CuePictureFilesTest, MissingThumbnailIsRebuiltAndMissingPictureKeepsTheReference)
{
    // The name has a dot inside, so its thumbnails must start with "a.b", not "a".
    writePicture(QStringLiteral("a.b.png"), twoHalves(100, 50));
    const auto cue = cueWithPicture(QStringLiteral("a.b.png"));
    // No thumbnail exists yet, so this call makes it from the picture and also writes it to disk.
    EXPECT_EQ(files_.roundThumbnail(*cue).size(), QSize(48, 48));
    ASSERT_TRUE(QFileInfo::exists(thumbnail(QStringLiteral("a.b_48rnd.png"))));
    EXPECT_EQ(files_.squareThumbnail(*cue, 72, CuePictureFiles::kSquare72).size(), QSize(72, 72));
    ASSERT_TRUE(QFile::remove(QDir(files_.imagesFolder()).filePath(QStringLiteral("a.b.png"))));
    // The round thumbnail was written above, yet none is returned once the picture is gone. The
    // cue keeps its reference, so a picture put back under that name can be found again.
    EXPECT_TRUE(files_.roundThumbnail(*cue).isNull());
    EXPECT_EQ(cue->assignedPicturePath(), QStringLiteral("a.b.png"));
}

TEST_F(CuePictureFilesTest, SharedPictureKeepsItsThumbnailsUntilTheLastCueLetsGo)
{
    const QString picture = writePicture(QStringLiteral("shared.png"), twoHalves(64, 64));
    const auto first = cueWithPicture(QStringLiteral("shared.png"));
    const auto second = cueWithPicture(QStringLiteral("shared.png"));
    CueList show{first, second};
    // With false no new picture is stored and the call returns false, but the thumbnails are still
    // written, as the next line checks.
    ASSERT_FALSE(files_.saveImagesFromImage(QImage(picture), *first, false, show));
    ASSERT_TRUE(QFileInfo::exists(thumbnail(QStringLiteral("shared_256sq.jpg"))));
    // The whole show is passed so that other users of the picture can be found. The second cue
    // still names it, so the thumbnails stay.
    files_.clearPicture(*first, show);
    EXPECT_EQ(first->assignedPicturePath(), QString());
    EXPECT_TRUE(QFileInfo::exists(thumbnail(QStringLiteral("shared_256sq.jpg"))));
    // The first cue's reference is empty by now, so this was the last user and the four thumbnails
    // go. The picture itself remains.
    files_.clearPicture(*second, show);
    for (const char* suffix : {"_256sq.jpg", "_72sq.jpg", "_57sq.jpg", "_48rnd.png"})
        EXPECT_FALSE(QFileInfo::exists(thumbnail(QStringLiteral("shared") + QLatin1String(suffix)))) << suffix;
    EXPECT_TRUE(QFileInfo::exists(picture));
}

TEST_F(CuePictureFilesTest, VisualiserPicturesLiveInTheirProjectAndClearingDeletesNothing)
{
    const QString project = files_.visualiserFolder() + QStringLiteral("/Rig");
    ASSERT_TRUE(QDir().mkpath(project));
    ASSERT_TRUE(twoHalves(30, 30).save(project + QStringLiteral("/spot.png")));
    // The stored path points to a folder that no longer applies. Only its last two parts, project
    // and file name, are looked up under the current visualiser folder.
    const auto cue = cueWithPicture(QStringLiteral("/old/place/Rig/spot.png"), QTXOstrellaCue::VisualizerData);
    // The project has no thumbnails folder yet, so saving has to create it.
    files_.saveThumbnails(*cue);
    const QString thumbs = project + QStringLiteral("/thumbnails/");
    EXPECT_EQ(QImage(thumbs + QStringLiteral("spot_72sq.jpg")).size(), QSize(72, 72));
    files_.clearPicture(*cue, {cue});
    EXPECT_EQ(cue->assignedPicturePath(), QString());
    // No other cue uses the picture, yet the four thumbnails remain: the rule for shared pictures
    // in the images folder does not apply to projects.
    EXPECT_EQ(QDir(thumbs).entryList(QDir::Files).size(), 4);
    EXPECT_TRUE(QFileInfo::exists(project + QStringLiteral("/spot.png")));
}

TEST_F(CuePictureFilesTest, PathsOutsideTheFoldersAreNotPictures)
{
    // The cases climb out with "..", name an absolute path, or, for the last one, give a
    // visualiser picture without its project folder.
    for (const auto& [path, type] : {std::pair{QStringLiteral("../secret.png"), int(QTXOstrellaCue::FromTracks)},
             {QStringLiteral("/etc/passwd"), int(QTXOstrellaCue::Frozen)},
             {QStringLiteral(".."), int(QTXOstrellaCue::FromDMXInput)},
             {QStringLiteral("x/../../secret.png"), int(QTXOstrellaCue::VisualizerData)},
             {QStringLiteral("spot.png"), int(QTXOstrellaCue::VisualizerData)}}) {
        const auto cue = cueWithPicture(path, type);
        // This check carries the test, since a null thumbnail could also mean that the file does
        // not exist.
        EXPECT_TRUE(files_.picturePath(*cue).isEmpty()) << path.toStdString();
        EXPECT_TRUE(files_.roundThumbnail(*cue).isNull()) << path.toStdString();
    }
}

TEST_F(CuePictureFilesTest, BrowserListsPicturesAndMakesEachThumbnailOnce)
{
    writePicture(QStringLiteral("b.png"), twoHalves(20, 10));
    // Creates empty files, so the listing must go by name and not by content. The extension is
    // matched by case, which leaves out "d.JPG".
    for (const char* name : {"c.tiff", "d.JPG", "e.txt", "f.jpeg", ".DS_Store"})
        QFile(QDir(files_.imagesFolder()).filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
    QStringList names;
    for (const QString& item : files_.imagesFolderItems())
        names.append(QFileInfo(item).fileName());
    // Sorted so that the test does not depend on the order of the listing.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("b.png"), QStringLiteral("c.tiff"), QStringLiteral("f.jpeg")}));
    const QString item = QDir(files_.imagesFolder()).filePath(QStringLiteral("b.png"));
    EXPECT_EQ(files_.browserThumbnail(item).size(), QSize(75, 75));
    ASSERT_TRUE(QFile::remove(item));
    // The picture has been removed, so this result can only come from the thumbnail kept by the
    // first call. That differs from a cue's round thumbnail, which needs the picture to be there.
    EXPECT_EQ(files_.browserThumbnail(item).size(), QSize(75, 75));
}
} // namespace
