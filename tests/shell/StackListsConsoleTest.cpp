#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "StackSteps.h"
#include "TestHome.h"
#include "WaitUntil.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "core/SettingsDefaults.h"
#include "cues/CueAssembly.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackEditMenu.h"
#include "cues/StackPlayViewController.h"
#include "cues/StackTableViewCell.h"
#include "cues/StacksActionViewController.h"
#include "cues/StacksPasteableTableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TableViewCell.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

// The stack lists end to end: a stack of two cues built in the lists of the real window,
// started, and its cues, the crossfade between them and their timings read back from the
// Art-Net frames on loopback (inside a network namespace of the test's own).
namespace {
using Clock = std::chrono::steady_clock;
constexpr int kArtDmxDataOffset = 18;

struct Sample {
    double seconds;
    int value;
};

// Holds the pointer on a widget until the edit menu opens, then lifts it.
void holdUntilMenu(QWidget* widget, QPoint point, StackEditMenu* menu)
{
    WindowPointer::press(*widget, point);
    EXPECT_TRUE(waitUntil([&] { return menu->isMenuVisible(); })) << "a long press opens the menu";
    WindowPointer::release(*widget, point);
}

void choose(StackEditMenu* menu, StackEditMenu::Command command)
{
    ConsoleSteps::tap(menu->buttonFor(command), QPoint(10, 10));
}

// Channel `channel` of every ArtDmx until it has shown `last` for `settle` seconds.
std::vector<Sample> recordUntilSettled(const UdpTestSocket& receiver, int channel, int last, double settle)
{
    std::vector<Sample> samples;
    const auto start = Clock::now();
    const auto give_up = start + std::chrono::seconds(40);
    while (Clock::now() < give_up) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        if (!frame || int(frame->size()) < kArtDmxDataOffset + channel)
            continue;
        const double at = std::chrono::duration<double>(Clock::now() - start).count();
        samples.push_back({at, (*frame)[kArtDmxDataOffset + channel - 1]});
        const auto firstLast
            = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.value == last; });
        if (firstLast != samples.end() && at - firstLast->seconds >= settle)
            break;
    }
    return samples;
}

class StackListsConsoleTest : public ConsoleTest {};

TEST_F(StackListsConsoleTest, AStackBuiltInTheListsPlaysItsCuesWithItsTimings)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    startArtNet(controller);
    ConsoleSteps::tapSegment(window.masterToolbar()->masterSegmentedControl(), 1);

    MultiStackPlayViewController& stacks = *(&console.cues().stackPlay->multiPlayViewController());
    StackPlayViewController& items = stacks.stackDetailViewController();
    const StackList& show = controller.show().playbackStacks;
    ASSERT_EQ(show.size(), 1u) << "the project has one stack of three cues";
    ASSERT_EQ(show[0]->cues()->size(), 3u);
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");

    // Copy the stack, paste it below, make the copy current and cut its last cue.
    holdUntilMenu(stacks.tableView()->cellForRow(0), QPoint(150, 30), stacks.editMenu());
    choose(stacks.editMenu(), StackEditMenu::Copy);
    holdUntilMenu(stacks.tableView(), QPoint(150, 400), stacks.editMenu());
    choose(stacks.editMenu(), StackEditMenu::Paste);
    ASSERT_EQ(show.size(), 2u);
    EXPECT_EQ(show[1]->name(), "Scene 1 copy");
    ConsoleSteps::tap(stacks.tableView()->cellForRow(1), QPoint(150, 30));
    EXPECT_EQ(stacks.currentSelectedStackIndex(), 1);
    ASSERT_EQ(items.playbackStack(), show[1]);
    holdUntilMenu(items.tableView()->cellForRow(2), QPoint(150, 30), items.editMenu());
    choose(items.editMenu(), StackEditMenu::Cut);
    ASSERT_EQ(show[1]->cues()->size(), 2u);
    EXPECT_EQ(show[0]->cues()->size(), 3u) << "the original keeps its cues";
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");

    // The channel on which the two cues differ tells them apart on the wire.
    const auto first = show[1]->cues()->at(0);
    const auto second = show[1]->cues()->at(1);
    const DmxFrame a = first->cue()->dmxdata();
    const DmxFrame b = second->cue()->dmxdata();
    int channel = 1;
    while (channel <= kDmxChannelCount && a[size_t(channel - 1)] == b[size_t(channel - 1)])
        ++channel;
    ASSERT_LE(channel, kDmxChannelCount);
    const int from = a[size_t(channel - 1)];
    const int to = b[size_t(channel - 1)];
    const double hold = *first->cuePlaybackDuration();
    const double fade = *second->transitionDurationIn();

    ConsoleSteps::tap(console.cues().stackPlay->controls().playButton);
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");
    const auto samples = recordUntilSettled(receiver, channel, to, 1.0);
    ConsoleSteps::tap(console.cues().stackPlay->controls().playButton);
    EXPECT_TRUE(waitUntil([&] { return !controller.engine().state().isPlaying.load(); }));
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");
    controller.stopOutputTimer();

    // The first cue is held, the channel then moves through values between the two, and the
    // second cue stays.
    const auto isFirst = [&](const Sample& s) { return s.value == from; };
    const auto held = std::find_if(samples.begin(), samples.end(), isFirst);
    ASSERT_NE(held, samples.end()) << "the first cue reached the wire";
    const auto fadeStart = std::find_if_not(held, samples.end(), isFirst);
    ASSERT_NE(fadeStart, samples.end());
    const auto arrived = std::find_if(fadeStart, samples.end(), [&](const Sample& s) { return s.value == to; });
    ASSERT_NE(arrived, samples.end()) << "the second cue reached the wire";
    const bool between = std::any_of(fadeStart, arrived,
        [&](const Sample& s) { return s.value > std::min(from, to) && s.value < std::max(from, to); });
    EXPECT_TRUE(between) << "the cues crossfade";
    EXPECT_TRUE(std::all_of(arrived, samples.end(), [&](const Sample& s) { return s.value == to; }));

    // The times the wire shows follow the items' hold and fade, within a frame period and a
    // margin for a machine under load.
    const double heldFor = fadeStart->seconds - held->seconds;
    const double fadedFor = arrived->seconds - fadeStart->seconds;
    EXPECT_GT(heldFor, hold - 0.5);
    EXPECT_LT(heldFor, hold + 2.0);
    EXPECT_GT(fadedFor, fade - 0.5);
    EXPECT_LT(fadedFor, fade + 1.0);
    (&console.cues().stackPlay->multiPlayViewController())->togglePlayIconAnimation(false);
}

class StackListsClearingTest : public ConsoleSteps::CaughtAlerts, public ConsoleTest {};

class StackListsOfManyStacksTest : public ConsoleTest {
protected:
    StackListsOfManyStacksTest()
        : ConsoleTest(ConsoleLaunchOptions{ExampleProject::ColourAndMovers})
    {
    }
};

// A stack opened on the right from its row's arrow, not the current one, stays the shown stack
// when playback stops or the current stack is dragged past it, and is the stack its items are
// picked from: a picked item selects that stack's item, not the same row of the current one.
TEST_F(StackListsOfManyStacksTest, AStackOpenedFromItsArrowIsTheStackItsPickedItemSelects)
{
    ConsoleSteps::tapSegment(window.masterToolbar()->masterSegmentedControl(), 1);
    MasterPlayViewController& screen = *console.cues().stackPlay;
    MultiStackPlayViewController& stacks = screen.multiPlayViewController();
    StackPlayViewController& items = stacks.stackDetailViewController();
    const StackList& show = controller.show().playbackStacks;
    ASSERT_GE(show.size(), 2u);
    const StackPtr viewed = show[1];
    ASSERT_GE(viewed->cues()->size(), 2u);
    ASSERT_EQ(stacks.currentSelectedStackIndex(), 0);
    ConsoleSteps::tap(screen.controls().playButton);
    ASSERT_TRUE(controller.engine().isPlaybackRunning());

    auto* row = qobject_cast<StackTableViewCell*>(stacks.tableView()->cellForRow(1));
    ASSERT_NE(row, nullptr);
    ConsoleSteps::tap(row->editButton());
    ASSERT_EQ(items.playbackStack(), viewed);
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");
    ConsoleSteps::tap(screen.controls().playButton);
    ASSERT_FALSE(controller.engine().isPlaybackRunning());
    EXPECT_EQ(items.playbackStack(), viewed);
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "") << "stopped";

    // The current stack dragged by its handle onto the shown one's row: the shown stack moves up
    // a row and stays shown.
    ConsoleSteps::tap(screen.controls().cuesEditButton);
    const auto handleOfRow = [&](int index) {
        const TableViewCell* cell = stacks.tableView()->cellForRow(index);
        return cell->mapTo(
            window.window(), QPoint(cell->width() - StackTableView::kReorderWidth / 2, cell->height() / 2));
    };
    WindowPointer::drag(*window.window(), handleOfRow(0), handleOfRow(1));
    QCoreApplication::processEvents();
    ASSERT_EQ(show[0], viewed);
    EXPECT_EQ(items.playbackStack(), viewed);
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "") << "dragged";
    ConsoleSteps::tap(screen.controls().cuesToolbar->viewForItem(screen.controls().doneItem));

    ConsoleSteps::tap(items.tableView()->cellForRow(1));
    const OutputState& state = controller.engine().state();
    EXPECT_EQ(show[size_t(state.selectedStackIndex.load())], viewed);
    EXPECT_EQ(state.selectedCueIndex, 1);
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");
}
// The shown stack, not the current one, deleted from the edited list: the right pane shows no
// stack, and no other stack is taken for the shown one.
TEST_F(StackListsOfManyStacksTest, DeletingTheShownStackLeavesNoStackShown)
{
    ConsoleSteps::tapSegment(window.masterToolbar()->masterSegmentedControl(), 1);
    MasterPlayViewController& screen = *console.cues().stackPlay;
    MultiStackPlayViewController& stacks = screen.multiPlayViewController();
    const StackList& show = controller.show().playbackStacks;
    ConsoleSteps::tap(screen.controls().stacksToolbar->viewForItem(screen.controls().stackAddButton));
    ASSERT_GE(show.size(), 3u);
    const StackPtr viewed = show[1];
    auto* row = qobject_cast<StackTableViewCell*>(stacks.tableView()->cellForRow(1));
    ASSERT_NE(row, nullptr);
    ConsoleSteps::tap(row->editButton());
    ASSERT_EQ(stacks.stackDetailViewController().playbackStack(), viewed);

    ConsoleSteps::tap(screen.controls().cuesEditButton);
    const QRect place = stacks.tableView()->rectForRow(1);
    const auto inList
        = [&](int x) { return stacks.tableView()->mapTo(window.window(), QPoint(x, place.center().y())); };
    WindowPointer::click(*window.window(), inList(StackTableView::kEditingIndent / 2));
    QCoreApplication::processEvents();
    WindowPointer::click(*window.window(), inList(place.right() - StackTableView::kReorderWidth - 30));
    QCoreApplication::processEvents();
    ASSERT_EQ(std::find(show.begin(), show.end(), viewed), show.end()) << "deleted";
    EXPECT_EQ(screen.controls().cuesLabel->currentTitle(), MultiStackPlayViewController::kNoStackTitle);
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");
}

} // namespace
