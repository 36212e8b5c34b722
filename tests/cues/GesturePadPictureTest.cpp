#include "cues/GesturePadPicture.h"

#include "cues/CuePictureFiles.h"
#include "platform/foundation/DataHome.h"
#include "platform/uikit/Image.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class GesturePadPictureTest : public testing::Test {
protected:
    static CuePtr cue(int type, const QString& path = {})
    {
        auto made = std::make_shared<QTXOstrellaCue>();
        made->setCueType(type);
        made->setAssignedPicturePath(path);
        return made;
    }
    // A picture in the folder where a cue of its kind keeps it.
    void writePicture(const QString& folder, const QString& name)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(QDir(folder).filePath(name)));
    }

    QTemporaryDir root_;
    CuePictureFiles files_{DataHome(root_.path())};
    GesturePadPicture pad_{DataHome(root_.path())};
};

TEST_F(GesturePadPictureTest, ACueWithoutAPictureShowsItsTypesPicture)
{
    const struct {
        int type;
        const char* resource;
    } cases[] = {{QTXOstrellaCue::FromTracks, "coverflow_tracks_64.png"},
        {QTXOstrellaCue::Frozen, "coverflow_tracks_64.png"}, {QTXOstrellaCue::FromDMXInput, "coverflow_input_64.png"},
        {QTXOstrellaCue::VisualizerData, "coverflow_input_64.png"}, {QTXOstrellaCue::PlaybackBlank, ""}};
    for (const auto& c : cases) {
        const CuePtr plain = cue(c.type);
        EXPECT_EQ(GesturePadPicture::resourceName(*plain), QLatin1String(c.resource)) << c.type;
        const QImage shown = pad_.forCue(*plain);
        EXPECT_EQ(shown.isNull(), QLatin1String(c.resource).isEmpty()) << c.type;
        if (!shown.isNull()) {
            EXPECT_EQ(shown, Image::named(QLatin1String(c.resource)).pixels()) << c.type;
        }
    }
}

// The thumbnail keeps the small name and is made once, a little larger, beside the others; a
// visualiser cue's comes from its project folder.
TEST_F(GesturePadPictureTest, ACuesOwnPictureShowsAsItsSmallThumbnailMadeOnce)
{
    writePicture(files_.imagesFolder(), QStringLiteral("stage.jpg"));
    writePicture(QDir(files_.visualiserFolder()).filePath(QStringLiteral("Rig")), QStringLiteral("front.png"));
    const struct {
        CuePtr cue;
        QString thumbnail;
    } cases[] = {{cue(QTXOstrellaCue::FromTracks, QStringLiteral("stage.jpg")),
                     files_.imagesFolder() + QStringLiteral("/thumbnails/stage_64sq.jpg")},
        {cue(QTXOstrellaCue::VisualizerData, QStringLiteral("Rig/front.png")),
            files_.visualiserFolder() + QStringLiteral("/Rig/thumbnails/front_64sq.jpg")}};
    for (const auto& c : cases) {
        const QImage shown = pad_.forCue(*c.cue);
        EXPECT_EQ(shown.size(), QSize(72, 72)) << c.thumbnail.toStdString();
        ASSERT_TRUE(QFileInfo(c.thumbnail).isFile()) << c.thumbnail.toStdString();
        EXPECT_EQ(QImage(c.thumbnail).size(), QSize(72, 72));
        EXPECT_FALSE(c.cue->assignedPicturePath().value().isEmpty()) << "the picture reference stays";

        // Made once: a thumbnail already there is what shows.
        QImage marked(72, 72, QImage::Format_RGB32);
        marked.fill(Qt::white);
        ASSERT_TRUE(marked.save(c.thumbnail, "JPG"));
        EXPECT_EQ(pad_.forCue(*c.cue).pixelColor(36, 36).lightness(), 255);
    }
}

// As on the stack rows and the cue pages, the cue keeps its picture reference and shows its
// type's picture until the file comes back.
TEST_F(GesturePadPictureTest, APictureFileThatIsGoneShowsTheTypesPictureAndStaysNamed)
{
    const CuePtr lost = cue(QTXOstrellaCue::FromDMXInput, QStringLiteral("gone.jpg"));
    EXPECT_EQ(pad_.forCue(*lost), Image::named(QStringLiteral("coverflow_input_64.png")).pixels());
    EXPECT_EQ(lost->assignedPicturePath(), QStringLiteral("gone.jpg"));

    writePicture(files_.imagesFolder(), QStringLiteral("gone.jpg"));
    EXPECT_EQ(pad_.forCue(*lost).size(), QSize(72, 72)) << "its own picture once the file is back";
}
} // namespace
