/*
 * Follows one photo from the album folder on disk, through the source sheet and the file dialog,
 * into the images folder and onto the cue. The helpers find widgets as an operator would, by what
 * is visible and what it says. The fixture sets up the desktop home ahead of the console, and the
 * test writes the photo and starts its recorders before the first click. The checks then go from
 * the cue's stored path to the files, the notifications and the picture shown in the detail.
 */
#include "ConsoleLaunch.h"
#include "DesktopHome.h"
#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "WindowPointer.h"
#include "cues/CueAssembly.h"
#include "cues/CueDetailImageControlHeader.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CueDetailViewController.h"
#include "cues/CuePictureFiles.h"
#include "cues/CueSceneDetailView.h"
#include "platform/foundation/DataHome.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "shell/Console.h"
#include "shell/CuePagesGrid.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlViewController.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/ShowData.h"
#include "widgets/CueNameButton.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>

#include <gtest/gtest.h>

// A cue's picture from outside the images folder, chosen through the window as an operator
// does: the source sheet offers the photo album and, on a desktop without a camera, shows the
// camera row disabled with its reason; the album's file dialog hands over a photo, which is
// stored as a new picture with the thumbnails the pads, stack rows and cover flow read.
namespace {
// Searches all descendants, skips hidden buttons that carry the same title, and gives the first
// match or null. Callers assert on the result before they click it.
Button* shownButtonTitled(QWidget& window, const QString& title)
{
    for (Button* button : window.findChildren<Button*>()) {
        if (button->isVisible() && button->currentTitle() == title)
            return button;
    }
    return nullptr;
}

// The text has to match a visible label exactly; part of a longer label does not count.
bool showsText(QWidget& window, const QString& text)
{
    const QList<Label*> labels = window.findChildren<Label*>();
    return std::any_of(
        labels.begin(), labels.end(), [&text](Label* label) { return label->isVisible() && label->text() == text; });
}

// A dialog is a window of its own, so the search runs over the application's top-level widgets.
// The cast gives null for the other windows, and a hidden dialog is passed over.
QFileDialog* openFileDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The desktop's own home, with its photo album, from before the launch on.
struct OnADesktop {
    const DesktopHome desktop;
};

// Bases are constructed from left to right and destroyed in reverse, so the desktop home is there
// before ConsoleTest is built and stays until it is gone. Swapping the two would break that order.
class ConsoleCuePictureSourcesTest : public OnADesktop, public ConsoleTest {
protected:
    ConsoleCuePictureSourcesTest()
        : ConsoleTest({.project = ExampleProject::ColourAndMovers, .settings = {kCuePagesShown}})
    {
    }
};

TEST_F(ConsoleCuePictureSourcesTest, APhotoFromTheAlbumBecomesTheCuesNewPictureWithItsThumbnails)
{
    const QString album = desktop.pictures();
    ASSERT_TRUE(QDir().mkpath(album));
    // Neither square nor 800 pixels wide, so the 800 x 800 size checked below cannot come from a
    // plain copy of the file.
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString photoPath = QDir(album).filePath(QStringLiteral("rehearsal.jpg"));
    ASSERT_TRUE(photo.save(photoPath));
    QApplication::processEvents();
    // Both recorders are in place before the first click, so the counts of one below cover the
    // whole way from the pad to the stored picture.
    PostRecorder stackCaches(NotificationName::UpdateStacksImageCache);
    PostRecorder coverFlow(NotificationName::UpdateCoverFlow);
    const CuePtr cue = controller.show().cueScenes.front();
    CueSceneDetailView* pad = window.cuePagesGrid()->detailViewForItem(cue);
    ASSERT_NE(pad, nullptr);
    WindowPointer::clickOn(*pad->nameButton());
    CueDetailViewController* detail = console.cues().cueDetail->cueDetailViewController();
    ASSERT_NE(detail, nullptr) << "the pad's name opens the cue's detail";

    QWidget& top = *window.window();
    WindowPointer::clickOn(*detail->imageHeaderView()->imageAssignButton());
    Button* albumRow = shownButtonTitled(top, QStringLiteral("Photo Album"));
    Button* cameraRow = shownButtonTitled(top, QStringLiteral("Camera"));
    ASSERT_NE(albumRow, nullptr);
    ASSERT_NE(cameraRow, nullptr);
    ASSERT_NE(shownButtonTitled(top, QStringLiteral("Images Folder")), nullptr);
    EXPECT_FALSE(cameraRow->isEnabled()) << "this desktop has no camera";
    EXPECT_TRUE(showsText(top, QStringLiteral("No camera found")));
    // A click on the disabled row must do nothing; finding the same button again shows that the
    // sheet was neither closed nor rebuilt.
    WindowPointer::clickOn(*cameraRow);
    ASSERT_EQ(shownButtonTitled(top, QStringLiteral("Camera")), cameraRow) << "the disabled row keeps the sheet up";

    WindowPointer::clickOn(*albumRow);
    QApplication::processEvents();
    QFileDialog* dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr) << "the album opens in the system's file dialog";
    // Canonical paths resolve symbolic links, so two spellings of the same folder compare equal.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(album).canonicalPath());
    EXPECT_TRUE(dialog->nameFilters().front().contains(QStringLiteral("*.jpg")));
    // The operator types the photo's name into the dialog and confirms it.
    WindowPointer::typeText(*dialog, QStringLiteral("rehearsal.jpg"));
    WindowPointer::pressKey(*dialog, Qt::Key_Return);
    QApplication::processEvents();

    const QString name = cue->assignedPicturePath().value_or(QString());
    // The stored picture keeps the extension but gets a name of its own, which the file checks
    // below use to find it.
    ASSERT_TRUE(name.endsWith(QStringLiteral(".jpg")) && name != QStringLiteral("rehearsal.jpg")) << name.toStdString();
    const QDir images(CuePictureFiles(DataHome::standard()).imagesFolder());
    // An unreadable or absent file gives an invalid size here, so this line also proves that the
    // picture was written.
    EXPECT_EQ(QImageReader(images.filePath(name)).size(), QSize(800, 800));
    for (const char* suffix : {"_256sq.jpg", "_72sq.jpg", "_48rnd.png"})
        EXPECT_TRUE(
            QFile::exists(images.filePath(QStringLiteral("thumbnails/") + CuePictureFiles::baseName(name) + suffix)))
            << suffix << ": the cover flow, the stack rows and the detail read it";
    EXPECT_EQ(stackCaches.posts.size(), 1u) << "the stack rows drop their pictures";
    // Asserted rather than expected, because the next line reads the first post.
    ASSERT_EQ(coverFlow.posts.size(), 1u);
    EXPECT_EQ(*coverFlow.posts.front().objectAs<CuePtr>(), cue);
    const QColor shown
        = detail->imageHeaderView()->imageButton()->backgroundImageForState(Button::Normal).pixels().pixelColor(24, 24);
    // JPEG is lossy and the picture has been scaled, so the red is held to a threshold and not to
    // exactly 255.
    EXPECT_GT(shown.red(), 200) << "the detail's picture button shows the photo";
    EXPECT_TRUE(QFile::exists(photoPath)) << "the album keeps its photo";
}
} // namespace
