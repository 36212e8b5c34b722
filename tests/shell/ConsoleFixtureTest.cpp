#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "ConsoleWire.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "mixer/TrackValueEnterView.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "patch/OutputChannelsSaveViewSubController.h"
#include "patch/PatchAssembly.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TextField.h"
#include "shell/AddMenuPresenter.h"
#include "shell/Console.h"
#include "shell/ControlsAddMenuTableView.h"
#include "shell/MainWindow.h"
#include "shell/SaveFixturePresenter.h"
#include "shell/ToolbarMenus.h"
#include "show/FirstRunInstaller.h"
#include "show/FixtureLibrary.h"
#include "show/FixturePresetLoader.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/SettingsKeys.h"
#include "widgets/CustomBackButton.h"
#include "widgets/GroupedTableView.h"
#include "widgets/PopoverHost.h"
#include "widgets/QTXFader.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <gtest/gtest.h>

// A factory fixture picked in the browser by the pointer becomes a new group after the
// project's patch; its first intensity fader, dragged up, leaves as Art-Net on loopback
// (inside a network namespace of the test's own).
namespace {
using namespace ConsoleSteps;

// Taps the row that shows `text` on a level of the browser.
void tapRow(FixtureListViewController& level, const QString& text)
{
    const int row = int(level.rows().indexOf(text));
    ASSERT_GE(row, 0) << text.toStdString();
    TableViewCell* cell = level.cellForRow(row);
    ASSERT_NE(cell, nullptr);
    // The row's tap target lies over the whole cell.
    tap(cell->findChild<Button*>());
}

// Where each fixture row of the level shows its icon over its name, in the window: none.
std::vector<QString> rowsWhoseIconCoversTheName(FixtureListViewController& level)
{
    std::vector<QString> covered;
    for (int row = 0; row < int(level.rows().size()); ++row) {
        TableViewCell* cell = level.cellForRow(row);
        ImageView* icon = cell ? cell->findChild<ImageView*>() : nullptr;
        if (!icon || !icon->isVisible())
            return {QStringLiteral("row %1 shows no icon").arg(row)};
        const auto inWindow = [](QWidget* view) { return QRect(view->mapTo(view->window(), QPoint()), view->size()); };
        if (inWindow(icon).intersects(inWindow(cell->textLabel())))
            covered.push_back(level.rows()[row]);
    }
    return covered;
}

// The add menu's "From Fixture File" row opens the fixture browser on the menu.
OutputChannelsOpenViewSubController* openFixtureBrowser(Console& console)
{
    chooseAddMenuRow(console, ControlsAddMenuTableView::NewGroup, 1);
    NavigationController* menu = console.menus().addMenu->addMenuNavController();
    return menu ? dynamic_cast<OutputChannelsOpenViewSubController*>(menu->topViewController()) : nullptr;
}

class ConsoleFixtureTest : public ConsoleTest {};

// On the fixtures level and among the search results the fixture icon stands beside each name,
// however the row was laid out after its text.
TEST_F(ConsoleFixtureTest, TheFixtureIconNeverCoversTheName)
{

    OutputChannelsOpenViewSubController* browser = openFixtureBrowser(console);
    ASSERT_NE(browser, nullptr);
    tapRow(*browser, QStringLiteral("Quillbeam"));
    tapRow(browser->modelsLevel(), QStringLiteral("Dimmer Pack 4"));
    ASSERT_FALSE(browser->fixturesLevel().rows().isEmpty());
    EXPECT_EQ(rowsWhoseIconCoversTheName(browser->fixturesLevel()), std::vector<QString>{});

    NavigationBar* bar = browser->navigationController()->navigationBar();
    tap(bar->backButton());
    tap(bar->backButton());
    typeAndReturn(browser->searchBar(), QStringLiteral("dimmer"));
    ASSERT_FALSE(browser->rows().isEmpty());
    EXPECT_EQ(rowsWhoseIconCoversTheName(*browser), std::vector<QString>{});
    EXPECT_EQ(screensDisagree(controller, console), "");
}

TEST_F(ConsoleFixtureTest, FactoryFixtureAddedAsGroupPlaysItsIntensityOnTheWire)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    const size_t itemsBefore = controller.show().trackItems.size();
    ASSERT_GT(itemsBefore, 0u);

    OutputChannelsOpenViewSubController* browser = openFixtureBrowser(console);
    ASSERT_NE(browser, nullptr);
    tapRow(*browser, QStringLiteral("Quillbeam"));
    tapRow(browser->modelsLevel(), QStringLiteral("Dimmer Pack 4"));
    tapRow(browser->fixturesLevel(), QStringLiteral("Dimmer Pack 4 Single"));

    ASSERT_EQ(controller.show().trackItems.size(), itemsBefore + 1);
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(controller.show().trackItems.back());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "Dimmer Pack 4 Single");
    ASSERT_FALSE(group->tracks()->empty());
    const TrackPtr first = group->tracks()->front();
    const int channel = first->channelStart().value_or(0);
    EXPECT_GT(channel, 1) << "placed after the project's patch";
    EXPECT_EQ(screensDisagree(controller, console), "");

    MixerDetailView* column = columnOf(window.mixerView(), [&](const TrackPtr& track) { return track == first; });
    ASSERT_NE(column, nullptr) << "the new track has a mixer column";

    startArtNet(controller);
    dragFader(column->slider(), true);
    EXPECT_EQ(first->power(), 255.0f);
    EXPECT_EQ(waitForChannel(receiver, channel, 255), 255);
    EXPECT_EQ(screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}

// Once the add menu that added a group from the library has gone with its views, the focus
// moving to the level keypad of a track reaches nothing of it, and the console plays on.
TEST_F(ConsoleFixtureTest, TheValueKeypadTakesTheFocusAfterAGroupFromTheLibrary)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    window.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.window()));

    OutputChannelsOpenViewSubController* browser = openFixtureBrowser(console);
    ASSERT_NE(browser, nullptr);
    tapRow(*browser, QStringLiteral("Velmora Lightworks"));
    tapRow(browser->modelsLevel(), QStringLiteral("Chroma Par 7"));
    tapRow(browser->fixturesLevel(), QStringLiteral("Chroma Par 7 RGB"));
    ASSERT_FALSE(window.popovers().isPopoverVisible()) << "the loader closed the add menu";
    // The closed popover and its menu go on the event loop's next passes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    MixerDetailView* column = window.mixerView()->detailViews().front();
    tap(column->powerLabel());
    TrackValueEnterView* keypad = console.mixer().valueEditor->keypad();
    ASSERT_NE(keypad, nullptr) << "a tap in the value box opens the keypad";
    EXPECT_EQ(QApplication::focusWidget(), keypad->valueLabel());
    EXPECT_EQ(screensDisagree(controller, console), "");

    const TrackPtr track = column->representedItem();
    startArtNet(controller);
    dragFader(column->slider(), true);
    EXPECT_EQ(waitForChannel(receiver, track->channelStart().value_or(0), 255), 255);
    EXPECT_EQ(screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}

// A track saved as a fixture file from its detail panel comes back from the add menu as a
// new group with the same patch, placed after the project's channels.
TEST_F(ConsoleFixtureTest, ATrackSavedAsAFixtureLoadsBackAsANewGroup)
{

    MixerDetailView* column = window.mixerView()->detailViews().front();
    const TrackPtr track = column->representedItem();
    ASSERT_TRUE(track);
    doubleTap(column, column->postItView()->geometry().center());
    ASSERT_TRUE(console.patch().trackDetail->isShowing());
    EXPECT_EQ(screensDisagree(controller, console), "");

    MasterToolbar* toolbar = window.masterToolbar();
    tap(toolbar->viewForItem(toolbar->saveTrackButton()));
    OutputChannelsSaveViewSubController* panel = console.menus().saveFixture->saveFixtureViewController();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(window.popovers().isPopoverVisible());
    EXPECT_EQ(panel->textField()->text(), track->name().value_or(QString()));
    typeInto(panel->textField(), QStringLiteral("House Left"));
    EXPECT_TRUE(panel->saveButton()->isEnabled()) << "\"Save\" acts while the name is typed";
    WindowPointer::pressKey(*window.window(), Qt::Key_Return);
    ASSERT_TRUE(panel->saveButton()->isEnabled());
    tap(panel->navigationController()->navigationBar()->leftView());

    const QString path = FixtureLibrary::userFixtureFolder() + QStringLiteral("/House Left.qtxfixture");
    const auto saved = KVDMXFixturePreset::readFile(path);
    ASSERT_TRUE(saved) << "written to the user fixture folder";
    EXPECT_EQ(saved->manufacturerName(), "Unknown");
    EXPECT_FALSE(window.popovers().isPopoverVisible()) << "a save closes the popover";
    EXPECT_EQ(screensDisagree(controller, console), "");

    tap(toolbar->trackDetailBackButton());
    EXPECT_EQ(screensDisagree(controller, console), "");
    OutputChannelsOpenViewSubController* browser = openFixtureBrowser(console);
    ASSERT_NE(browser, nullptr) << "From Fixture File opens the browser on the add menu";
    const size_t itemsBefore = controller.show().trackItems.size();
    const int highest = FixturePresetLoader::highestChannelInUse(controller.show().trackItems);
    tapRow(*browser, QStringLiteral("Unknown"));
    tapRow(browser->modelsLevel(), QStringLiteral("Unknown"));
    tapRow(browser->fixturesLevel(), QStringLiteral("House Left"));

    ASSERT_EQ(controller.show().trackItems.size(), itemsBefore + 1);
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(controller.show().trackItems.back());
    ASSERT_TRUE(group);
    ASSERT_FALSE(group->tracks()->empty());
    EXPECT_GT(group->tracks()->front()->channelStart().value_or(0), highest) << "placed after the project's patch";
    EXPECT_FALSE(window.popovers().isPopoverVisible()) << "the loader closes the add menu";
    EXPECT_EQ(screensDisagree(controller, console), "");
}
} // namespace

namespace {
class ConsoleFixtureAlertsTest : public ConsoleSteps::CaughtAlerts, public ConsoleTest {};

// A fixture file that cannot be written (here a name longer than the file system takes) says so
// over the save panel, which stays open for another name; it said nothing, the panel simply
// staying as after a save.
TEST_F(ConsoleFixtureAlertsTest, AFixtureFileThatCannotBeWrittenSaysSoOverThePanel)
{
    MixerDetailView* column = window.mixerView()->detailViews().front();
    doubleTap(column, column->postItView()->geometry().center());
    MasterToolbar* toolbar = window.masterToolbar();
    tap(toolbar->viewForItem(toolbar->saveTrackButton()));
    OutputChannelsSaveViewSubController* panel = console.menus().saveFixture->saveFixtureViewController();
    ASSERT_NE(panel, nullptr);
    typeInto(panel->textField(), QString(250, 'n'));
    tap(panel->navigationController()->navigationBar()->leftView());

    EXPECT_EQ(alerts.titles, QStringList{"Cannot Save Fixture"});
    Button* ok = alertButton(window.window(), QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    tap(ok);
    EXPECT_TRUE(window.popovers().isPopoverVisible()) << "the panel stays for another name";
    EXPECT_EQ(QDir(FixtureLibrary::userFixtureFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(screensDisagree(controller, console), "");
}
} // namespace
