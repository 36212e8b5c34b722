/*
 * Drives the fixture browser from its manufacturers through models to files, and through its
 * search bar, against fixtures saved in a test home. Rows are chosen by calling didSelectRow on
 * the level concerned. The results are then read from three places: the rows each level lists, the
 * notifications a recorder collects and the depth of the navigation stack. Deletion is also
 * checked against the user index on disk, since the list alone would not show what was kept.
 */
#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "TestHome.h"
#include "patch/BusyFade.h"
#include "patch/FixtureListViewController.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableViewCell.h"
#include "show/FirstRunInstaller.h"
#include "show/FixtureLibrary.h"
#include "show/FixtureNotifications.h"
#include "show/FixturePresetIndex.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"
#include "widgets/BusyLoadingView.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The Delete control an editing level shows on a row.
Button* deleteButtonOf(FixtureListViewController& level, int row)
{
    // Found by its title among the buttons inside the cell. A row without the control gives null,
    // so callers that press the result at once must have put the level into editing first.
    for (Button* button : level.cellForRow(row)->findChildren<Button*>()) {
        if (button->titleForState(Button::Normal) == "Delete")
            return button;
    }
    return nullptr;
}

// Whether the row carries the fixture file icon, drawn.
bool showsFixtureIcon(FixtureListViewController& level, int row)
{
    // Compares pixels, so an equal image counts wherever it was loaded from. A view with an empty
    // image is ruled out first.
    const auto icons = level.cellForRow(row)->findChildren<ImageView*>();
    return std::any_of(icons.begin(), icons.end(), [](ImageView* icon) {
        return !icon->image().isNull()
            && icon->image().pixels() == Image::named(FixtureListViewController::kFixtureIcon).pixels();
    });
}

// While the list offers Delete, a long fixture name ends before the control, not under it.
TEST(FixtureListTest, ALongNameEndsBeforeTheDeleteControl)
{
    // Both callbacks do nothing, as only the layout is of interest. Deletion has to be enabled
    // with setDeletable and editing switched on before the row is asked for its control.
    FixtureListViewController fixtures([](int) {});
    fixtures.setDeletable([](int) {});
    fixtures.setRows(
        "Velmora", {"Spot 575 Extended Colour Mixing Profile"}, FixtureListViewController::RowKind::Fixture);
    fixtures.view();
    fixtures.setEditing(true);

    const Button* remove = deleteButtonOf(fixtures, 0);
    ASSERT_NE(remove, nullptr);
    const Label* name = fixtures.cellForRow(0)->textLabel();
    // The label's right edge is in its own coordinates and has to be mapped into the cell before
    // it can be compared with the button. The comparison is strict, so the two may not even share
    // a column.
    EXPECT_LT(name->mapTo(fixtures.cellForRow(0), name->rect().topRight()).x(), remove->geometry().left());
}

// A browser over two user fixtures of one manufacturer, shown in its navigation stack.
class FixtureBrowserTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        // Two models under one manufacturer give one row on the first level and two on the second.
        // Deleting one fixture therefore still leaves Velmora listed.
        for (const auto& [name, model] : {std::pair{"Beam A", "Beam"}, std::pair{"Wash B", "Wash"}}) {
            auto preset = std::make_shared<KVDMXFixturePreset>();
            preset->setManufacturerName(QStringLiteral("Velmora"));
            preset->setModelName(QString::fromLatin1(model));
            paths_ << *FixtureLibrary::pathForFixtureName(QString::fromLatin1(name));
            // A failed save is fatal here, which keeps the test body from running against a
            // half-filled library.
            ASSERT_EQ(FixtureLibrary::saveNew(preset, paths_.back()), FixtureLibrary::SaveOutcome::Saved);
        }
        // The browser is made after the files are saved because it reads the library when it
        // appears. With zero durations its rows are ready by the time SetUp returns.
        browser_ = std::make_shared<OutputChannelsOpenViewSubController>();
        stack_ = std::make_unique<NavigationController>(browser_);
        stack_->view();
        browser_->viewDidAppear(false);
    }

    // In the order SetUp saves them: 0 is Beam A, 1 is Wash B.
    QStringList paths_;
    std::shared_ptr<OutputChannelsOpenViewSubController> browser_;
    std::unique_ptr<NavigationController> stack_;
    PostRecorder opened_{NotificationName::FixturePresetNeedsReading};
};
} // namespace

TEST_F(FixtureBrowserTest, OpeningAFixtureFromItsLevelsPostsItsPathAndReturnsToTheFirst)
{
    EXPECT_EQ(browser_->rows(), QStringList({"Velmora"}));
    browser_->didSelectRow(0);
    EXPECT_EQ(browser_->modelsLevel().rows(), QStringList({"Beam", "Wash"}));
    // Models are sorted, so row 1 is Wash and the file expected further down is paths_[1].
    browser_->modelsLevel().didSelectRow(1);
    FixtureListViewController& fixtures = browser_->fixturesLevel();
    EXPECT_EQ(fixtures.title(), "Open");
    EXPECT_EQ(fixtures.header(), "Velmora Wash");
    EXPECT_EQ(fixtures.rows(), QStringList({"Wash B"}));
    EXPECT_TRUE(showsFixtureIcon(fixtures, 0));
    EXPECT_FALSE(showsFixtureIcon(browser_->modelsLevel(), 0));
    fixtures.didSelectRow(0);

    // The count is asserted, not just expected, because the next line indexes the first post.
    ASSERT_EQ(opened_.posts.size(), 1u);
    EXPECT_EQ(*opened_.posts[0].objectAs<QString>(), paths_[1]);
    // Three levels were on the stack; opening a fixture takes it back to the manufacturers alone.
    EXPECT_EQ(stack_->viewControllers().size(), 1u);
}

TEST_F(FixtureBrowserTest, ANewBrowserSaysLoadingUntilTheLibraryIsRead)
{
    // With zero durations the overlay would come and go inside one call, so real ones are restored
    // to stop between the steps. The fixture's own browser has already loaded, hence a second one
    // here.
    Animation::setDurationsZero(false);
    ManualScreenTime time;
    auto browser = std::make_shared<OutputChannelsOpenViewSubController>();
    NavigationController stack(browser);
    stack.view();
    browser->viewDidAppear(false);
    EXPECT_TRUE(browser->busyView()->isVisibleTo(browser->view()));
    EXPECT_EQ(browser->busyView()->messageString(), "Loading");
    EXPECT_TRUE(browser->footer().isEmpty()) << "no footer while it loads";
    // The library is read once the overlay has faded in, so the rows arrive after this step. The
    // extra 0.05 seconds carries the clock past the end of the fade.
    time.advance(BusyFade::kFadeInSeconds + 0.05);
    EXPECT_EQ(browser->rows(), QStringList({"Velmora"}));
    time.advance(BusyFade::kFadeOutSeconds + 0.05);
    EXPECT_FALSE(browser->busyView()->isVisibleTo(browser->view()));
}

TEST_F(FixtureBrowserTest, TypingASearchOffersCancelWhichReturnsToTheManufacturers)
{
    QWidget* window = stack_->view();
    window->show();
    window->activateWindow();
    // Typing needs keyboard focus, which Qt gives only to a widget in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Button* cancel = browser_->searchCancelButton();
    browser_->searchBar()->becomeFirstResponder();
    ASSERT_TRUE(cancel->isVisible());
    QTest::keyClicks(browser_->searchBar(), "wash");
    QTest::keyClick(browser_->searchBar(), Qt::Key_Return);
    EXPECT_FALSE(cancel->isVisible()) << "the Search key puts Cancel away";
    EXPECT_EQ(browser_->rows(), QStringList({"Wash B"}));

    // Return has hidden Cancel, so the bar is made first responder again to bring it back before
    // the click.
    browser_->searchBar()->becomeFirstResponder();
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_TRUE(browser_->searchBar()->text().isEmpty());
    EXPECT_FALSE(browser_->searchBar()->isEditing());
    EXPECT_EQ(browser_->rows(), QStringList({"Velmora"}));
    window->hide();
}

TEST_F(FixtureBrowserTest, SearchWaitsForTheSearchKeyAndAsksBeforeOpening)
{
    FakeAlertPresenter alerts;
    // Setting the text alone does not search: the manufacturers stay until Return is pressed. The
    // capitals also show that case is ignored, as BEAM finds Beam A.
    browser_->searchBar()->setText("BEAM");
    EXPECT_EQ(browser_->rows(), QStringList({"Velmora"}));
    browser_->searchBar()->pressReturn();
    EXPECT_EQ(browser_->rows(), QStringList({"Beam A"}));
    EXPECT_TRUE(showsFixtureIcon(*browser_, 0));

    browser_->didSelectRow(0);
    ASSERT_TRUE(alerts.lastAlert());
    EXPECT_EQ(alerts.lastAlert()->title(), "Confirm Open");
    // Button 0 declines and nothing is posted. The row is then selected again to raise a new
    // question, where button 1 opens the file.
    FakeAlertPresenter::tap(alerts.lastAlert(), 0);
    EXPECT_TRUE(opened_.posts.empty());
    browser_->didSelectRow(0);
    FakeAlertPresenter::tap(alerts.lastAlert(), 1);
    ASSERT_EQ(opened_.posts.size(), 1u);
    EXPECT_EQ(*opened_.posts[0].objectAs<QString>(), paths_[0]);

    browser_->searchBar()->setText("");
    EXPECT_EQ(browser_->rows(), QStringList({"Velmora"}));
    browser_->search("nothing");
    EXPECT_EQ(browser_->footer(), "No files found");
}

TEST_F(FixtureBrowserTest, DeletingAUserFixtureRemovesItsEntryKeepsItsFileAndReturnsToTheFirstLevel)
{
    browser_->didSelectRow(0);
    browser_->modelsLevel().didSelectRow(0);
    FixtureListViewController& fixtures = browser_->fixturesLevel();
    ASSERT_TRUE(fixtures.editButton());
    fixtures.editButton()->trigger();
    ASSERT_TRUE(fixtures.isEditing());
    // The same call opens a fixture outside editing; here it must leave the recorder empty.
    fixtures.didSelectRow(0);
    EXPECT_TRUE(opened_.posts.empty()) << "rows are not opened while editing";

    PostRecorder deleted(FixtureNotification::FixturePresetDeleted);
    // Emitting the signal runs the button's handler without a window on screen.
    emit deleteButtonOf(fixtures, 0)->touchUpInside();
    // Deleting takes the entry out of the user index and leaves the file on disk, so the index is
    // read afresh below to see the change.
    EXPECT_TRUE(QFileInfo::exists(paths_[0]));
    EXPECT_EQ(deleted.posts.size(), 1u);
    EXPECT_EQ(stack_->viewControllers().size(), 1u);
    const auto index = FixturePresetIndex(FixtureLibrary::userIndexPath()).read();
    ASSERT_TRUE(index);
    EXPECT_EQ(FixturePresetIndex::entries(*index).size(), 1u);
    EXPECT_EQ(FixturePresetIndex::entries(*index)[0].path, paths_[1]);
    EXPECT_EQ(browser_->rows(), QStringList({"Velmora"}));
}

TEST_F(FixtureBrowserTest, AFactoryFixtureIsNeverDeleted)
{
    FakeAlertPresenter alerts;
    FirstRunInstaller::copyFactoryFixtures();
    // The copied fixtures are announced before the browser appears again, so that its rows take in
    // Quillbeam.
    NotificationCenter::defaultCenter().post(NotificationName::FixturePresetAdded);
    browser_->viewDidAppear(false);
    ASSERT_TRUE(browser_->rows().contains("Quillbeam"));
    // The row is looked up by name, so the test does not depend on which other manufacturers are
    // listed.
    browser_->didSelectRow(int(browser_->rows().indexOf("Quillbeam")));
    browser_->modelsLevel().didSelectRow(0);
    FixtureListViewController& fixtures = browser_->fixturesLevel();
    const QStringList before = fixtures.rows();
    ASSERT_FALSE(before.isEmpty());
    fixtures.setEditing(true);
    emit deleteButtonOf(fixtures, 0)->touchUpInside();

    ASSERT_TRUE(alerts.lastAlert());
    EXPECT_EQ(alerts.lastAlert()->title(), "Can't delete");
    EXPECT_EQ(alerts.lastAlert()->message(), "This is a factory loaded fixture");
    EXPECT_FALSE(fixtures.isEditing());
    EXPECT_EQ(fixtures.rows(), before);
    // Unlike a user fixture's deletion, the refusal leaves all three levels in place; it only ends
    // editing.
    EXPECT_EQ(stack_->viewControllers().size(), 3u);
}
