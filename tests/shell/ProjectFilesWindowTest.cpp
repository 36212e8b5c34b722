/*
 * Runs the modal file screens against real files in a test home: saving and opening projects by
 * name, taking in files handed over as URLs, and showing documents. A screen is raised through the
 * console's documents presenter, found again by its type with presented(), and worked through its
 * buttons or table. Alerts are caught instead of shown, and time stands still until a test
 * advances it, so whatever comes up after a delay or a slide needs an advance() first. Results are
 * read from the show, the folders on disk and the last alert.
 */
#include "ConsoleLaunch.h"
#include "FileSizeLimit.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "files/DocumentViewController.h"
#include "files/DocumentsPresenter.h"
#include "files/ExternalFileOpenViewController.h"
#include "files/FileAssembly.h"
#include "files/OpenViewController.h"
#include "files/SaveViewController.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationController.h"
#include "sharing/ProjectName.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"
#include "show/FixtureLibrary.h"
#include "show/NotificationNames.h"
#include "widgets/ModalBackdrop.h"
#include "widgets/ModalHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QUrl>

#include <gtest/gtest.h>

// The modal file screens in the window with the controller: projects opened, damaged ones
// refused, files handed over by other applications, documents shown.
namespace {
// Made before the console and gone after it.
struct CaughtAlertsAndStillTime {
    // This struct is the first base of the fixture below, and bases are built in order and
    // destroyed in reverse. That is what puts these two in place around the console's whole life.
    FakeAlertPresenter alerts_;
    ManualScreenTime time_;
};

// The window stays hidden where a case does not show it.
class ProjectFilesWindowTest : public CaughtAlertsAndStillTime, public ConsoleTest {
protected:
    // Starts without a project, so the show has no tracks until a test loads or adds some.
    ProjectFilesWindowTest()
        : ConsoleTest({.project = {}, .windowShown = false})
    {
        QDir().mkpath(inbox_);
    }

    // Gives the screen on top if it is of the asked type, and null both when nothing is presented
    // and when another screen is up. A non-null result therefore also proves which screen came up.
    template <class Screen> Screen* presented()
    {
        NavigationController* navigation = console.files().documents->presented();
        return navigation ? dynamic_cast<Screen*>(navigation->topViewController()) : nullptr;
    }

    // Plays another application's part: it writes the bytes into the inbox and returns the path.
    // Using a name again overwrites the earlier file there, and the data is on disk on return
    // because the file closes as it goes out of scope.
    QString handOver(const QString& name, const QByteArray& bytes)
    {
        const QString path = inbox_ + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // A file that is missing or unreadable gives empty bytes, so callers compare with content
    // known not to be empty.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString projects() const { return FirstRunInstaller::projectsFolder(); }

    QString inbox_ = TestHome::path() + "/Inbox";
};

TEST_F(ProjectFilesWindowTest, ADamagedProjectKeepsTheShowAndSaysSo)
{
    // A good show is loaded first, so that a failed open has something to lose.
    controller.loadItemsFromFile(projects() + "/Small Dimmer Rig.ostrella");
    const int tracks = controller.show().totalNumberOfTracks();
    ASSERT_GT(tracks, 0);
    QFile damaged(projects() + "/Damaged.ostrella");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Begins as a binary property list does, then breaks off into plain text, so a look at the
    // first bytes alone would accept it.
    damaged.write("bplist00 not really");
    // Closed before the screen is presented, so the file is complete when it is listed and read.
    damaged.close();

    console.files().documents->presentOpenProject();
    auto* open = presented<OpenViewController>();
    ASSERT_NE(open, nullptr);
    // The screen lists projects without their extension, so the row is looked up by the bare name.
    open->tableView()->selectRow(0, int(open->shownItems().indexOf("Damaged")));
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);

    EXPECT_EQ(controller.show().totalNumberOfTracks(), tracks);
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->title(), "Cannot Open Project");
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
}

// Saved by name from the save screen and opened by name from the open screen: a name with
// odd characters comes back as it was typed, one with "/" writes nothing, and saving over an
// existing name replaces its show.
TEST_F(ProjectFilesWindowTest, ShowsSavedByNameOpenAgainByName)
{
    // Types the name and saves, and leaves it to the caller to judge the result, since some names
    // are meant to be refused and leave the screen open.
    const auto saveAs = [this](const QString& name) {
        console.files().documents->presentSaveProject();
        auto* save = presented<SaveViewController>();
        EXPECT_NE(save, nullptr);
        if (save) {
            save->textField()->setText(name);
            save->save();
        }
    };
    // Fails if the name is not listed. An ASSERT in here leaves only the lambda, not the test, so
    // the callers' own checks still run.
    const auto openByName = [this](const QString& name) {
        console.files().documents->presentOpenProject();
        auto* open = presented<OpenViewController>();
        ASSERT_NE(open, nullptr);
        const int row = int(open->shownItems().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        // Kept so that the check after the selection can tell whether a new alert came up: the
        // last one has to be the same object.
        const AlertView* shown = alerts_.lastAlert();
        open->tableView()->selectRow(0, row);
        EXPECT_EQ(alerts_.lastAlert(), shown) << "the show is as opened or saved: nothing to confirm";
    };
    controller.loadItemsFromFile(projects() + "/Small Dimmer Rig.ostrella");
    const int dimmerTracks = controller.show().totalNumberOfTracks();
    controller.loadItemsFromFile(projects() + "/Colour and Movers.ostrella");
    const int colourTracks = controller.show().totalNumberOfTracks();
    // The track count is what tells the two shows apart from here on, so they must differ.
    ASSERT_NE(dimmerTracks, colourTracks);

    const QString odd = QStringLiteral("Rig (2) \u00fc & Co. #1");
    saveAs(odd);
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
    EXPECT_TRUE(QFile::exists(projects() + "/" + odd + ".ostrella"));
    // The other show is loaded in between; otherwise the count would be right even if opening did
    // nothing.
    controller.loadItemsFromFile(projects() + "/Small Dimmer Rig.ostrella");
    openByName(odd);
    EXPECT_EQ(controller.show().totalNumberOfTracks(), colourTracks);
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());

    const QStringList before = QDir(projects()).entryList(QDir::Files);
    // A slash would turn the first part of the name into a folder. The name is refused with a
    // message, and neither a file nor a "Rig" folder appears.
    saveAs(QStringLiteral("Rig/Main"));
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->message(), ProjectName::kSeparatorInName);
    EXPECT_EQ(QDir(projects()).entryList(QDir::Files), before);
    EXPECT_FALSE(QDir(projects() + "/Rig").exists());
    // The refused save left its screen up, so it is closed by hand before the next one is
    // presented.
    console.files().documents->dismissModalScreen(false);

    controller.loadItemsFromFile(projects() + "/Small Dimmer Rig.ostrella");
    // The dimmer show goes under the name that holds the colour show, so the count after reopening
    // tells which of the two the file contains.
    saveAs(odd);
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->title(), "File already exists.");
    // Button 1 agrees to overwrite. The short advance then lets anything waiting on the clock run
    // before the screen is expected to be gone.
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
    time_.advance(0.2);
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
    controller.loadItemsFromFile(projects() + "/Colour and Movers.ostrella");
    openByName(odd);
    EXPECT_EQ(controller.show().totalNumberOfTracks(), dimmerTracks) << "the overwritten show";
}

TEST_F(ProjectFilesWindowTest, AFailedSaveIsReported)
{
    // A folder of that name stands where the file should go, so the write cannot succeed, whatever
    // rights the test runs with.
    QDir().mkpath(projects() + "/Taken.ostrella");
    NotificationCenter::defaultCenter().post(NotificationName::SaveItemsToFile, projects() + "/Taken.ostrella");
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->title(), "Cannot Save Project");
}

TEST_F(ProjectFilesWindowTest, HandedOverFilesAreStoredAndOfferedHalfASecondLater)
{
    // Only local files are taken in; a web address is turned down through the return value.
    EXPECT_FALSE(controller.handleOpenURL(QUrl("http://example.invalid/Show.ostrella")));

    const QByteArray project = read(projects() + "/Small Dimmer Rig.ostrella");
    ASSERT_FALSE(project.isEmpty());
    // The same file is handed over twice. The second copy gets "-1" in its name, so the first
    // stays as it was.
    for (const QString& stored : {QString("Rig.ostrella"), QString("Rig-1.ostrella")}) {
        EXPECT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(handOver("Rig.ostrella", project))));
        // Nothing comes up at once: the panel follows half a second later, once the clock is moved
        // on.
        EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
        time_.advance(0.5);
        auto* panel = presented<ExternalFileOpenViewController>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->filenameLabel()->text(), stored);
        EXPECT_EQ(panel->messagelabel1()->text(), "Ostrella has added the selected project as:");
        EXPECT_EQ(read(projects() + "/" + stored), project);
        // Cancel closes the panel but leaves the stored copy, which is why the next round finds
        // the name taken.
        emit panel->cancelButton()->touchUpInside();
        EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
    }

    // The third copy is stored as Rig-2, and the trash button takes that copy away again.
    EXPECT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(handOver("Rig.ostrella", project))));
    time_.advance(0.5);
    presented<ExternalFileOpenViewController>()->trashButton()->trigger();
    EXPECT_FALSE(QFile::exists(projects() + "/Rig-2.ostrella"));

    EXPECT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(handOver("Rig.ostrella", project))));
    time_.advance(0.5);
    emit presented<ExternalFileOpenViewController>()->okButton()->touchUpInside();
    // Up to here no project was opened, so any track at all comes from the stored file.
    EXPECT_GT(controller.show().totalNumberOfTracks(), 0) << "OK opens the stored project";
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
}

// A handed-over file that cannot be copied into the console's folders (here a full disk) says
// so, and no panel comes up: the copy failed without a word and the console looked as if nothing
// had been handed over.
TEST_F(ProjectFilesWindowTest, AHandedOverFileThatCannotBeCopiedInSaysSo)
{
    constexpr rlim_t kRoomLeft = 16;
    // The source is written before the limit applies; 16 bytes would not be enough for it either.
    const QString handedOver = handOver("Rig.ostrella", read(projects() + "/Small Dimmer Rig.ostrella"));
    // Hidden files are listed too, so a temporary file left by the failed copy would also show up.
    const QStringList before = QDir(projects()).entryList(QDir::Files | QDir::Hidden);
    {
        // The inner block confines the limit to the one call, so the rest of the test can write
        // files again.
        FileSizeLimit full(kRoomLeft);
        // Accepted all the same: the return value says that the kind of file is handled, and the
        // failure is told by the alert.
        EXPECT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(handedOver)));
    }
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->title(), "Cannot Add File");
    EXPECT_TRUE(alerts_.lastAlert()->message().contains("Rig.ostrella"))
        << alerts_.lastAlert()->message().toStdString();
    // The time at which the panel would have come up has passed, so its absence is no matter of
    // being too early.
    time_.advance(0.5);
    EXPECT_EQ(presented<ExternalFileOpenViewController>(), nullptr);
    EXPECT_TRUE(QFile::exists(handedOver));
    EXPECT_EQ(QDir(projects()).entryList(QDir::Files | QDir::Hidden), before) << "no half-copied file";
}

TEST_F(ProjectFilesWindowTest, HandedOverFixturesAndDocumentsGoToTheirFolders)
{
    QStringList fixtureReads;
    // The handler fills a local list by reference, so the observer is removed further down, before
    // that list goes out of scope.
    NotificationCenter::defaultCenter().addObserver(
        NotificationName::FixturePresetNeedsReading, nullptr,
        [&](const Notification& n) { fixtureReads.append(*n.objectAs<QString>()); }, this);
    // The content is no real fixture. Storing it and announcing its path on OK do not depend on
    // what is inside.
    EXPECT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(handOver("Spot.qtxfixture", "fixture"))));
    time_.advance(0.5);
    auto* panel = presented<ExternalFileOpenViewController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->messagelabel1()->text(), "Ostrella has added the selected fixture as:");
    emit panel->okButton()->touchUpInside();
    const QString fixture = DataHome::standard().fixtures() + "/Spot.qtxfixture";
    EXPECT_EQ(fixtureReads, QStringList({fixture}));
    EXPECT_EQ(read(fixture), "fixture");
    NotificationCenter::defaultCenter().removeObserver(this);

    // Creates an empty file just to get its path in the inbox; the PDF writer below then fills it.
    const QString pdf = handOver("Plot.pdf", {});
    {
        // The painter is declared last and so ends first, which completes the page before the
        // writer goes. The file is whole once the block closes.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(100, 100, "Plot");
    }
    EXPECT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(pdf)));
    // Handed over before the clock moves, so if it were taken it would compete with the real PDF
    // for the panel. The call returns true even so.
    EXPECT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(handOver("Plot.PDF", "x"))));
    time_.advance(0.5);
    panel = presented<ExternalFileOpenViewController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->filenameLabel()->text(), "Plot.pdf") << "a PDF in capitals is not taken";
    emit panel->okButton()->touchUpInside();
    auto* viewer = presented<DocumentViewController>();
    ASSERT_NE(viewer, nullptr);
    // The viewer shows the stored copy in the documents folder, not the file in the inbox.
    EXPECT_EQ(viewer->documentPath(), Folders::documents() + "/Plot.pdf");
    EXPECT_EQ(viewer->pageCount(), 1);
    viewer->navigationItem().rightBarButtonItem()->trigger();
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
}

// A handed-over fixture joins the library at once; Cancel keeps it there, OK adds it to the show
// as new tracks.
TEST_F(ProjectFilesWindowTest, AHandedOverFixtureJoinsTheLibraryAndOKAddsItsTracks)
{
    FixtureLibrary::rebuild(FixtureLibrary::Reader::OpenBrowser);
    // A real fixture is needed here, because OK has to build tracks from it.
    QFile factory(FixtureLibrary::factoryFixtureFolder() + "/Kestrune Optics/Scout Spot/Scout Spot 8-bit.qtxfixture");
    ASSERT_TRUE(factory.open(QIODevice::ReadOnly));
    const QByteArray fixture = factory.readAll();
    // Reads the user index from disk at each call, so it shows what has been written so far. An
    // index that cannot be read counts as an empty one.
    const auto listed = [] {
        QStringList paths;
        for (const FixtureIndexEntry& entry :
            FixturePresetIndex(FixtureLibrary::userIndexPath())
                .entries(FixturePresetIndex(FixtureLibrary::userIndexPath()).read().value_or(QVariantMap())))
            paths << entry.path;
        return paths;
    };
    const QString folder = FixtureLibrary::userFixtureFolder();

    EXPECT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(handOver("Scout.qtxfixture", fixture))));
    // Checked before the clock moves, so the entry cannot come from anything the panel does.
    EXPECT_TRUE(listed().contains(folder + "/Scout.qtxfixture")) << "listed before the operator answers";
    time_.advance(0.5);
    emit presented<ExternalFileOpenViewController>()->cancelButton()->touchUpInside();
    EXPECT_TRUE(QFile::exists(folder + "/Scout.qtxfixture"));
    EXPECT_EQ(controller.show().totalNumberOfTracks(), 0) << "Cancel adds nothing";

    EXPECT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(handOver("Scout.qtxfixture", fixture))));
    // Cancel left the first copy in the library, so the second is stored beside it under a new
    // name.
    EXPECT_TRUE(listed().contains(folder + "/Scout-1.qtxfixture"));
    time_.advance(0.5);
    emit presented<ExternalFileOpenViewController>()->okButton()->touchUpInside();
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
    // The fixture arrives as a single item of the show, and the track total counts what it holds.
    ASSERT_EQ(controller.show().trackItems.size(), 1u);
    EXPECT_GT(controller.show().totalNumberOfTracks(), 0) << "OK adds the fixture as new tracks";
}

// The sheet slides up from below the window into the middle, and back down when closed.
TEST_F(ProjectFilesWindowTest, TheSaveSheetSlidesInAndOut)
{
    // With durations at zero the sheet would be in place at once and have no halfway position to
    // measure.
    Animation::setDurationsZero(false);
    console.files().documents->presentSaveProject();
    QWidget* sheet = console.files().documents->presented()->view();
    const int centred = (window.window()->height() - ModalBackdrop::kFormSheetSize.height()) / 2;
    EXPECT_GE(sheet->y(), window.window()->height()) << "starts below the window";
    time_.advance(ModalHost::kSlideSeconds / 2);
    // Halfway through, the sheet has to be strictly between its start below the window and its
    // final place, which shows that it moves rather than jumps.
    EXPECT_GT(sheet->y(), centred);
    EXPECT_LT(sheet->y(), window.window()->height());
    time_.advance(ModalHost::kSlideSeconds / 2);
    EXPECT_EQ(sheet->geometry(),
        QRect(QPoint((window.window()->width() - ModalBackdrop::kFormSheetSize.width()) / 2, centred),
            ModalBackdrop::kFormSheetSize));

    console.files().documents->dismissModalScreen(true);
    // The window counts as free as soon as the dismissal starts, while the sheet is still on
    // screen sliding out.
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
    // The backdrop may be deleted when the slide ends. The guarded pointer turns null in that
    // case, so the last check can accept either a deleted or a hidden one; the sheet itself is not
    // touched after the halfway point.
    QPointer<QWidget> backdrop = sheet->parentWidget();
    time_.advance(ModalHost::kSlideSeconds / 2);
    EXPECT_GT(sheet->y(), centred) << "on its way down";
    ASSERT_TRUE(backdrop);
    EXPECT_FALSE(backdrop->isHidden());
    time_.advance(ModalHost::kSlideSeconds / 2 + 0.05); // and a frame
    EXPECT_TRUE(!backdrop || backdrop->isHidden());
}

// The window turned while the sheet slides in: it arrives centred in the turned window.
TEST_F(ProjectFilesWindowTest, ASheetSlidingInWhileTheWindowTurnsArrivesInItsNewPlace)
{
    Animation::setDurationsZero(false);
    // Shown for real, since Qt holds back resize events for a hidden window, and the sheet must
    // hear of the turn while it moves.
    window.show();
    console.files().documents->presentSaveProject();
    time_.advance(ModalHost::kSlideSeconds / 2);
    const QSize portrait(768, 1024);
    // Resized at the halfway point: an end position worked out when the slide began would centre
    // the sheet for the old size.
    window.window()->resize(portrait);
    time_.advance(ModalHost::kSlideSeconds / 2 + 0.05); // and a frame
    EXPECT_EQ(console.files().documents->presented()->view()->geometry(), ModalBackdrop::formSheetFrame(portrait));
}

TEST_F(ProjectFilesWindowTest, TheUserManualOpensAndCloses)
{
    // The second round shows that closing leaves nothing behind that would keep the manual from
    // opening again.
    for (int round = 0; round < 2; ++round) {
        console.files().documents->openUserManual();
        auto* manual = presented<DocumentViewController>();
        ASSERT_NE(manual, nullptr);
        EXPECT_GT(manual->pageCount(), 0) << "the manual ships with the console";
        manual->navigationItem().rightBarButtonItem()->trigger();
        EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
        // Delivers events still queued by the closing before the next round presents a new viewer.
        QCoreApplication::processEvents();
    }
}
} // namespace
