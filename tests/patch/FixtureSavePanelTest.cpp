/*
 * Exercises the panel that saves a fixture preset to a file, from the proposed name to the written
 * file and its index entry. Each test opens a panel in a navigation stack, sets or types a name,
 * picks a model or manufacturer where needed, and saves. Screen time is manual, so the overlay's
 * fades and the delay before an overwrite pass only when a test advances the clock. What was saved
 * is judged by reading the file and the user index back from disk and by counting the posts that
 * announce an added fixture.
 */
#include "FileSizeLimit.h"
#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "TestHome.h"
#include "patch/BusyFade.h"
#include "patch/ManufacturersViewSubController.h"
#include "patch/ModelsViewSubController.h"
#include "patch/OutputChannelsSaveViewSubController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationController.h"
#include "show/FixtureLibrary.h"
#include "show/FixturePresetIndex.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"
#include "widgets/BusyLoadingView.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// A save panel for one preset, on screen in its navigation stack.
class FixtureSavePanelTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        preset_->setPresetName(QStringLiteral("Color Changer"));
    }

    // May be called several times in a test: each call replaces the panel and its stack but hands
    // over the same preset, as reopening the panel would. A null name leaves the panel to propose
    // one, such as Fixture 1.
    void open(const QString& proposedName)
    {
        panel_ = std::make_shared<OutputChannelsSaveViewSubController>();
        panel_->setFixture(preset_);
        panel_->setFixtureName(proposedName);
        stack_ = std::make_unique<NavigationController>(panel_);
        stack_->view();
        panel_->viewWillAppear(false);
        panel_->viewDidAppear(false);
    }
    // An index that cannot be read counts as empty, so a test that expects an entry fails on the
    // size instead of reading a missing value.
    static std::vector<FixtureIndexEntry> userIndex()
    {
        const auto index = FixturePresetIndex(FixtureLibrary::userIndexPath()).read();
        return index ? FixturePresetIndex::entries(*index) : std::vector<FixtureIndexEntry>();
    }

    std::shared_ptr<KVDMXFixturePreset> preset_ = std::make_shared<KVDMXFixturePreset>();
    std::shared_ptr<OutputChannelsSaveViewSubController> panel_;
    std::unique_ptr<NavigationController> stack_;
    FakeAlertPresenter alerts_;
    // Counts successful saves: a declined or failed one must add nothing here.
    PostRecorder added_{NotificationName::FixturePresetAdded};
    ManualScreenTime time_;
};
} // namespace

TEST_F(FixtureSavePanelTest, ANewFixtureIsWrittenUnderUnknownAndFiledInTheUserIndex)
{
    FixtureLibrary::rebuild(FixtureLibrary::Reader::OpenBrowser);
    open(QString());
    EXPECT_EQ(panel_->textField()->text(), "Fixture 1");
    EXPECT_EQ(panel_->rowValue(OutputChannelsSaveViewSubController::kModelRow), "Unknown");
    EXPECT_EQ(panel_->rowValue(OutputChannelsSaveViewSubController::kManufacturerRow), "Unknown");

    // A slash would split the name into folders, so it becomes a dash: Wash/Left is written as
    // Wash-Left.qtxfixture.
    panel_->textField()->setText("Wash/Left");
    panel_->saveButton()->trigger();

    const QString path = FixtureLibrary::userFixtureFolder() + "/Wash-Left.qtxfixture";
    const auto saved = KVDMXFixturePreset::readFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->modelName(), "Unknown");
    EXPECT_EQ(saved->manufacturerName(), "Unknown");
    EXPECT_EQ(saved->presetName(), "Color Changer") << "the typed name names only the file";
    EXPECT_EQ(added_.posts.size(), 1u);
    ASSERT_EQ(userIndex().size(), 1u);
    EXPECT_EQ(userIndex()[0].path, path);
}

// Save stays live while the name is typed and saves what is typed, as Return then Save would.
TEST_F(FixtureSavePanelTest, SaveWhileTypingSavesTheTypedName)
{
    FixtureLibrary::rebuild(FixtureLibrary::Reader::OpenBrowser);
    open(QString());
    // The field holds the proposed name, so it is selected first for the keystrokes to replace it.
    panel_->textField()->selectAll();
    QTest::keyClicks(panel_->textField(), "Typed");
    EXPECT_TRUE(panel_->saveButton()->isEnabled());
    panel_->saveButton()->trigger();
    EXPECT_TRUE(QFileInfo::exists(FixtureLibrary::userFixtureFolder() + "/Typed.qtxfixture"));
}

TEST_F(FixtureSavePanelTest, TheOverlayIsUpWhileTheNamesAreReadAndTheFileIsWritten)
{
    Animation::setDurationsZero(false);
    // Without the published names the panel has to read the library as it opens, which is what
    // brings up the Loading overlay.
    FixtureLibrary::removePublishedNames();
    open(QStringLiteral("Slow"));
    BusyLoadingView* busy = panel_->busyView();
    EXPECT_TRUE(busy->isVisibleTo(panel_->view()));
    EXPECT_EQ(busy->messageString(), "Loading");
    // One step covers both fades, as the overlay leaves once the names are read.
    time_.advance(BusyFade::kFadeInSeconds + BusyFade::kFadeOutSeconds + 0.05);
    EXPECT_FALSE(busy->isVisibleTo(panel_->view()));

    // Saving only raises the overlay at first. The file is written when the fade-in ends, so the
    // checks stop once before that point and once after it.
    panel_->save();
    const QString path = FixtureLibrary::userFixtureFolder() + "/Slow.qtxfixture";
    EXPECT_EQ(busy->messageString(), "Saving");
    EXPECT_TRUE(busy->activityView()->isAnimating());
    EXPECT_FALSE(QFileInfo::exists(path)) << "the file is written once the overlay is up";
    time_.advance(BusyFade::kFadeInSeconds + 0.05);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(added_.posts.size(), 1u);
    time_.advance(BusyFade::kFadeOutSeconds + 0.05);
    EXPECT_FALSE(busy->isVisibleTo(panel_->view()));
    EXPECT_FALSE(busy->activityView()->isAnimating());
}

TEST_F(FixtureSavePanelTest, ThePresetsNamesShowUntilTheOperatorPicksOthers)
{
    preset_->setModelName(QStringLiteral("Bar 8"));
    preset_->setManufacturerName(QStringLiteral("Velmora"));
    open(QStringLiteral("Stage Left"));
    EXPECT_EQ(panel_->textField()->text(), "Stage Left");
    EXPECT_EQ(panel_->rowValue(OutputChannelsSaveViewSubController::kModelRow), "Bar 8");

    // The test makes the appearance calls itself, in the order of leaving the panel, picking in
    // the chooser and coming back.
    panel_->didSelectRow(0, OutputChannelsSaveViewSubController::kModelRow);
    ASSERT_EQ(stack_->topViewController(), &panel_->modelsChooser());
    // This edit has to survive the trip to the chooser. If the proposed name were applied at each
    // appearance, Stage Left would replace it on the return.
    panel_->textField()->setText("Typed");
    panel_->viewWillDisappear(false);
    panel_->modelsChooser().viewDidAppear(false);
    panel_->modelsChooser().didSelectRow(0, 0);
    panel_->viewWillAppear(false);
    panel_->viewDidAppear(false);

    EXPECT_EQ(panel_->rowValue(OutputChannelsSaveViewSubController::kModelRow), "Generic");
    // Picking a model leaves the preset's manufacturer as it was.
    EXPECT_EQ(panel_->rowValue(OutputChannelsSaveViewSubController::kManufacturerRow), "Velmora");
    EXPECT_EQ(panel_->textField()->text(), "Typed") << "the proposed name is applied once";
    panel_->save();
    const auto saved = KVDMXFixturePreset::readFile(FixtureLibrary::userFixtureFolder() + "/Typed.qtxfixture");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->modelName(), "Generic");
    EXPECT_EQ(saved->manufacturerName(), "Velmora");
}

TEST_F(FixtureSavePanelTest, AnExistingFileIsOverwrittenOnlyWhenConfirmed)
{
    FixtureLibrary::rebuild(FixtureLibrary::Reader::OpenBrowser);
    open(QStringLiteral("Spot"));
    panel_->save();
    ASSERT_EQ(added_.posts.size(), 1u);

    // The preset name marks which save reached the file: Color Changer is the first, Changed the
    // second.
    preset_->setPresetName(QStringLiteral("Changed"));
    open(QStringLiteral("Spot"));
    panel_->didSelectRow(0, OutputChannelsSaveViewSubController::kManufacturerRow);
    panel_->manufacturersChooser().viewDidAppear(false);
    // A different manufacturer is picked so that the index shows whether the old entry was
    // replaced or a second one added.
    panel_->manufacturersChooser().didSelectRow(0, 0);
    panel_->viewWillAppear(false);
    panel_->save();
    ASSERT_TRUE(alerts_.lastAlert());
    EXPECT_EQ(alerts_.lastAlert()->title(), "File already exists.");
    EXPECT_EQ(alerts_.lastAlert()->message(), "Overwrite?");
    // Button 0 declines: the file keeps its contents and the count of posts stays at one.
    FakeAlertPresenter::tap(alerts_.lastAlert(), 0);
    const QString path = FixtureLibrary::userFixtureFolder() + "/Spot.qtxfixture";
    EXPECT_EQ(KVDMXFixturePreset::readFile(path)->presetName(), "Color Changer");
    EXPECT_EQ(added_.posts.size(), 1u);

    panel_->save();
    FakeAlertPresenter::tap(alerts_.lastAlert(), OutputChannelsSaveViewSubController::kOverwriteOK);
    EXPECT_EQ(KVDMXFixturePreset::readFile(path)->presetName(), "Color Changer") << "the overwrite waits a moment";
    // The confirmed overwrite runs only after this delay, so the file is read once on each side of
    // it.
    time_.advance(OutputChannelsSaveViewSubController::kOverwriteDelaySeconds);
    EXPECT_EQ(KVDMXFixturePreset::readFile(path)->presetName(), "Changed");
    EXPECT_EQ(added_.posts.size(), 2u);
    ASSERT_EQ(userIndex().size(), 1u) << "the file's entry moved, not doubled";
    EXPECT_EQ(userIndex()[0].manufacturer, "American DJ");
}

TEST_F(FixtureSavePanelTest, ATypedNameStaysAFileInTheFixturesFolder)
{
    // In the first case the dots go and the slash becomes a dash, leaving -x. Dots alone leave no
    // name, so nothing is written and the alert appears.
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {
        {"../x", "-x.qtxfixture"},
        {"..", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        open(QString());
        panel_->textField()->setText(QString::fromLatin1(c.typed));
        panel_->save();
        if (c.file) {
            EXPECT_TRUE(QFileInfo::exists(FixtureLibrary::userFixtureFolder() + "/" + c.file)) << c.typed;
        } else {
            EXPECT_EQ(alerts_.lastAlert()->title(), "Name too short") << c.typed;
        }
    }
    QDir folder(FixtureLibrary::userFixtureFolder());
    // Hidden files are counted too, since a name that kept its leading dot would not show in a
    // plain listing. Of the three cases only the first may leave a file.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden).size(), 1);
    // This is where ../x would have landed had it been taken as a path.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(FixtureLibrary::userFixtureFolder()).path() + "/x.qtxfixture"));
}

// A fixture file that cannot be written (a full disk, a name longer than the file system takes)
// says so over the panel, which stays open; a file of that name keeps what it held.
TEST_F(FixtureSavePanelTest, AFixtureThatCannotBeWrittenSaysSoAndKeepsAnyFileOfItsName)
{
    constexpr rlim_t kRoomLeft = 16;
    const QString kept = QStringLiteral("Kept");
    const struct {
        const char* what;
        QString name;
        rlim_t room;
    } cases[] = {
        {"a new file on a full disk", QStringLiteral("New"), kRoomLeft},
        {"an existing file on a full disk", kept, kRoomLeft},
        {"a name too long for the file system", QString(250, 'n'), RLIM_INFINITY},
    };
    FixtureLibrary::rebuild(FixtureLibrary::Reader::OpenBrowser);
    open(kept);
    panel_->save();
    const QString keptPath = FixtureLibrary::userFixtureFolder() + "/" + kept + ".qtxfixture";
    // A file that cannot be opened gives no bytes, and the assertion below stops the test before
    // an empty value is used for comparison.
    const QByteArray keptBytes = [&] {
        QFile file(keptPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(keptBytes.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Saving Kept above has posted once, so the record is emptied before each case.
        added_.posts.clear();
        open(c.name);
        {
            // The limit lives only as long as this block, which must hold the clock step as well:
            // a confirmed overwrite is written after the delay, not during the tap.
            FileSizeLimit full(c.room);
            panel_->save();
            // Only Kept exists already, so only that case is asked about overwriting and has to
            // confirm.
            if (c.name == kept)
                FakeAlertPresenter::tap(alerts_.lastAlert(), OutputChannelsSaveViewSubController::kOverwriteOK);
            time_.advance(OutputChannelsSaveViewSubController::kOverwriteDelaySeconds);
        }
        ASSERT_TRUE(alerts_.lastAlert());
        EXPECT_EQ(alerts_.lastAlert()->title(), "Cannot Save Fixture");
        EXPECT_TRUE(added_.posts.empty()) << "nothing closes the panel as saved";
        QFile file(keptPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), keptBytes);
        // The whole folder is compared, hidden files included, so a partial or temporary file left
        // by the failed save would show up.
        EXPECT_EQ(QDir(FixtureLibrary::userFixtureFolder()).entryList(QDir::Files | QDir::Hidden),
            QStringList{kept + ".qtxfixture"})
            << "no half-written file";
    }
}
