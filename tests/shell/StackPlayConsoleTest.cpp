#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "InstantAnimations.h"
#include "OSCTestBytes.h"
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
#include "cues/StackCueDetailViewController.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackPlayViewController.h"
#include "cues/StackPlaybackControlsView.h"
#include "cues/StackTableViewCell.h"
#include "cues/StacksActionViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "prefs/StatusEnabledTableCell.h"
#include "prefs/StatusTableModel.h"
#include "prefs/StatusViewController.h"
#include "shell/Console.h"
#include "shell/GroupToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/PrefsSwitch.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

// The stack playback screen end to end: a two-cue stack built and timed through its popovers
// in the real window, started with the play button, moved on by an OSC "next", looping back
// without a second fade from black, all read from the Art-Net frames inside a network
// namespace of the test's own.
namespace {
using ConsoleSteps::alertButton;
using ConsoleSteps::screensDisagree;
using ConsoleSteps::tap;
using ConsoleSteps::tapSegment;
using StackSteps::shownPopover;
using Clock = std::chrono::steady_clock;
constexpr int kArtDmxDataOffset = 18;
constexpr quint16 kOSCPort = 8000;
constexpr float kFade = 1.5f;
constexpr float kHold = 2.0f;
// A hold or fade this many times its length on the wire has gone wrong, however loaded the
// machine; closer than that, the timing is the engine's tests' and the benchmarks' to show.
constexpr float kStretched = 3.0f;

struct Sample {
    double seconds;
    int value;
};

class Recorder {
public:
    Recorder(const UdpTestSocket& receiver, int channel)
        : receiver_(receiver)
        , channel_(channel)
    {
    }

    // Samples until `done` holds for the samples so far, or 30 seconds.
    template <class Done> void recordUntil(Done done)
    {
        const auto give_up = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < give_up && !done(samples)) {
            QCoreApplication::processEvents();
            const auto frame = nextArtDmx(receiver_, 20);
            if (frame && int(frame->size()) >= kArtDmxDataOffset + channel_)
                samples.push_back({std::chrono::duration<double>(Clock::now() - start_).count(),
                    (*frame)[kArtDmxDataOffset + channel_ - 1]});
        }
    }

    std::vector<Sample> samples;

private:
    const UdpTestSocket& receiver_;
    int channel_;
    Clock::time_point start_ = Clock::now();
};

// Index of the first sample from `from` on with the value, or the end.
size_t firstWith(const std::vector<Sample>& samples, size_t from, int value)
{
    const auto found
        = std::find_if(samples.begin() + long(from), samples.end(), [&](const Sample& s) { return s.value == value; });
    return size_t(found - samples.begin());
}

size_t firstWithout(const std::vector<Sample>& samples, size_t from, int value)
{
    const auto found
        = std::find_if(samples.begin() + long(from), samples.end(), [&](const Sample& s) { return s.value != value; });
    return size_t(found - samples.begin());
}

// The shown stack's items cleared through the action popover and its confirmation.
void clearShownStack(MasterPlayViewController& screen, const ConsoleSteps::TitledAlerts& alerts, MainWindow& window)
{
    tap(screen.controls().actionButton);
    auto* actions = shownPopover<StacksActionViewController>();
    ASSERT_NE(actions, nullptr);
    tap(actions->clearCuesButton());
    ASSERT_FALSE(alerts.titles.empty());
    EXPECT_EQ(alerts.titles.back(), "Confirm Clear");
    tap(alertButton(window.window(), QStringLiteral("OK")));
    screen.dismissPopovers();
}

class StackPlayConsoleTest : public ConsoleSteps::CaughtAlerts, public ConsoleTest {};

TEST_F(StackPlayConsoleTest, AStackBuiltAndTimedOnTheScreenPlaysLoopsAndMovesOnByOSC)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    UdpTestSocket oscSender("127.0.0.1", 0);
    UserDefaults& settings = UserDefaults::standard();
    settings.setBool(SettingsKey::NodeEnabled, true);
    settings.setBool(SettingsKey::OSCInputEnabled, true);
    settings.setInteger(SettingsKey::OSCInputPort, kOSCPort);
    controller.network().activateArtNet();
    controller.subscribeOSCInput();
    controller.engine().resetTimer();
    tapSegment(window.masterToolbar()->masterSegmentedControl(), 1);

    MasterPlayViewController& screen = *console.cues().stackPlay.get();
    ASSERT_TRUE(screen.view()->isVisible()) << "stacks mode shows the playback screen";
    EXPECT_EQ(screen.controls().playbackButtonsView->geometry().bottom() + 1, screen.view()->height())
        << "the bar slid in";
    const StackList& stacks = controller.show().playbackStacks;
    ASSERT_EQ(stacks.size(), 1u);
    const CueList& cues = controller.show().cueScenes;
    ASSERT_GE(cues.size(), 2u);

    // Clear the shown stack's items through the action popover and its confirmation.
    clearShownStack(screen, alerts, window);
    EXPECT_TRUE(stacks[0]->cues()->empty());
    EXPECT_EQ(screensDisagree(controller, console), "");

    // Add the show's first two cues with the select-cues list.
    StackSteps::addCues(screen, {0, 1});
    ASSERT_EQ(stacks[0]->cues()->size(), 2u);
    EXPECT_EQ(stacks[0]->cues()->at(0)->cue(), cues[0]);
    EXPECT_EQ(stacks[0]->cues()->at(1)->cue(), cues[1]);
    EXPECT_EQ(screensDisagree(controller, console), "");

    // One fade typed and one hold picked in the timing popover, applied to both items.
    StackSteps::timeItems(screen, QStringLiteral("1.5"));
    for (const auto& item : *stacks[0]->cues()) {
        EXPECT_FLOAT_EQ(item->transitionDurationIn().value_or(-1), kFade);
        EXPECT_FLOAT_EQ(item->cuePlaybackDuration().value_or(-1), kHold);
    }
    EXPECT_EQ(screensDisagree(controller, console), "");

    // A channel on which the two cues differ, the first not black, tells them and black apart
    // on the wire; one where neither is black is preferred.
    const DmxFrame a = cues[0]->dmxdata();
    const DmxFrame b = cues[1]->dmxdata();
    const auto channelWhere = [&](bool secondLit) {
        for (int c = 1; c <= kDmxChannelCount; ++c) {
            const int x = a[size_t(c - 1)], y = b[size_t(c - 1)];
            if (x != y && x > 0 && (y > 0 || !secondLit))
                return c;
        }
        return 0;
    };
    const int channel = channelWhere(true) ? channelWhere(true) : channelWhere(false);
    ASSERT_GT(channel, 0);
    const int first = a[size_t(channel - 1)];
    const int second = b[size_t(channel - 1)];

    // The project keeps its own loop mode: the loop button turns it to looping the stack.
    for (int taps = 0; taps < 5 && screen.loopMode() != 0; ++taps)
        tap(screen.controls().playLoopButton);
    ASSERT_EQ(screen.loopMode(), 0);

    Recorder wire(receiver, channel);
    tap(screen.controls().playButton);
    EXPECT_TRUE(screen.isPlaying());
    EXPECT_EQ(screensDisagree(controller, console), "");
    // Through the first cue, the second, and back to the first.
    // Whatever the wire showed before the start is skipped: the run fades in from black.
    wire.recordUntil([&](const std::vector<Sample>& s) {
        const size_t a1 = firstWith(s, firstWithout(s, 0, first), first);
        const size_t b1 = firstWith(s, a1, second);
        return firstWith(s, b1, first) < s.size();
    });
    const std::vector<Sample> loop = wire.samples;
    const size_t arrivedA = firstWith(loop, firstWithout(loop, 0, first), first);
    const size_t leftA = firstWithout(loop, arrivedA, first);
    const size_t arrivedB = firstWith(loop, leftA, second);
    const size_t leftB = firstWithout(loop, arrivedB, second);
    const size_t backAtA = firstWith(loop, leftB, first);
    ASSERT_LT(backAtA, loop.size()) << "the stack loops back to its first cue; " << first << " " << second << " " <<
        [&] {
            std::string trace;
            for (const Sample& s : loop)
                trace += std::to_string(int(s.seconds * 10)) + ":" + std::to_string(s.value) + " ";
            return trace;
        }();
    const double heldFor = loop[leftA].seconds - loop[arrivedA].seconds;
    const double fadedFor = loop[arrivedB].seconds - loop[leftA].seconds;
    EXPECT_GT(heldFor, kHold - 0.5);
    EXPECT_LT(heldFor, kStretched * kHold);
    EXPECT_GT(fadedFor, kFade - 0.5);
    EXPECT_LT(fadedFor, kStretched * kFade);
    // The wrap crossfades from the second cue: no fade from black a second time.
    const auto outside
        = [&](const Sample& s) { return s.value < std::min(first, second) || s.value > std::max(first, second); };
    EXPECT_FALSE(std::any_of(loop.begin() + long(leftB), loop.begin() + long(backAtA), outside));
    EXPECT_GT(loop[backAtA].seconds - loop[leftB].seconds, kFade - 0.5);

    // An OSC "next" during the first cue's hold moves on to the second at once: a cut, where
    // the hold running out would fade through the levels between the two.
    const QByteArray next = OSCTestBytes::message("/command/next", {1.0f});
    ASSERT_TRUE(oscSender.sendTo(
        std::span(reinterpret_cast<const uint8_t*>(next.constData()), size_t(next.size())), "127.0.0.1", kOSCPort));
    const size_t before = wire.samples.size();
    wire.recordUntil([&](const std::vector<Sample>& s) { return firstWith(s, before, second) < s.size(); });
    const size_t movedOn = firstWith(wire.samples, before, second);
    ASSERT_LT(movedOn, wire.samples.size());
    EXPECT_EQ(firstWithout(wire.samples, before, first), movedOn) << "not after the hold ran out";
    EXPECT_TRUE(screen.isPlaying());
    EXPECT_EQ(screensDisagree(controller, console), "");

    // The loop button moves to the next mode and the run goes on; the play button stops it.
    tap(screen.controls().playLoopButton);
    EXPECT_EQ(screen.loopMode(), 3);
    EXPECT_TRUE(waitUntil([&] { return controller.engine().state().isPlaying.load(); }));
    tap(screen.controls().playButton);
    EXPECT_TRUE(waitUntil([&] { return !controller.engine().state().isPlaying.load(); }));
    EXPECT_EQ(screensDisagree(controller, console), "");

    // Back to the mixer: the screen goes and the group toolbar is in front of the controls.
    tapSegment(window.masterToolbar()->masterSegmentedControl(), 0);
    EXPECT_FALSE(screen.view()->isVisible());
    EXPECT_EQ(screensDisagree(controller, console), "");
    GroupToolbar* groups = window.groupToolbar();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->parentWidget()->children().last(), groups);

    controller.stopOutputTimer();
    controller.unsubscribeOSCInput();
}
// A stack played once, a blackout pressed during a fade and released a second later,
// and sACN switched on in the Status popover once the run has faded to black by itself. The
// fade runs on through the blackout, so its release shows the fade where it has got to, and
// the selection moves with the stage; the new sender does not change what the stage shows,
// though the highlighted item is not what it shows.
TEST_F(StackPlayConsoleTest, ABlackoutKeepsTheStacksTimingAndASenderSwitchedOnKeepsTheStage)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    // Every round sends, so that the stage shows on the wire whether or not it changes.
    UserDefaults::standard().setBool(SettingsKey::PowerSavingEnabled, false);
    startArtNet(controller);
    tapSegment(window.masterToolbar()->masterSegmentedControl(), 1);

    MasterPlayViewController& screen = *console.cues().stackPlay.get();
    const CueList& cues = controller.show().cueScenes;
    ASSERT_GE(cues.size(), 3u);
    clearShownStack(screen, alerts, window);
    // The show's first three cues as the items, each faded in over four seconds; the second
    // and third are A and B.
    StackSteps::addCues(screen, {0, 1, 2});
    StackSteps::timeItems(screen, QStringLiteral("4.0"));
    const DmxFrame first = cues[0]->dmxdata();
    const DmxFrame a = cues[1]->dmxdata();
    const DmxFrame b = cues[2]->dmxdata();
    // A channel lit in A and B, lower in B: black, A, B and the fade between tell apart on it;
    // and one lit in the first item.
    int channel = 0;
    int firstItemChannel = 0;
    for (int candidate = kDmxChannelCount; candidate >= 1; --candidate) {
        const size_t i = size_t(candidate - 1);
        if (a[i] > b[i] + 1 && b[i] > 0)
            channel = candidate;
        if (first[i] > 0)
            firstItemChannel = candidate;
    }
    ASSERT_GT(channel, 0);
    ASSERT_GT(firstItemChannel, 0);
    const int inA = a[size_t(channel - 1)];
    const int inB = b[size_t(channel - 1)];
    const auto fadingBetween
        = [](int value, int from, int to) { return value > std::min(from, to) && value < std::max(from, to); };
    // Whether the samples from `from` on span more than `seconds`.
    const auto span = [](const std::vector<Sample>& samples, size_t from, double seconds) {
        return samples.size() > from && samples.back().seconds > samples[from].seconds + seconds;
    };

    for (int taps = 0; taps < 5 && screen.loopMode() != 1; ++taps)
        tap(screen.controls().playLoopButton);
    ASSERT_EQ(screen.loopMode(), 1) << "the stack plays once";

    Recorder wire(receiver, channel);
    tap(screen.controls().playButton);
    ASSERT_TRUE(screen.isPlaying());
    // A is held, then the fade to B begins: the blackout goes on.
    wire.recordUntil(
        [&](const std::vector<Sample>& s) { return firstWithout(s, firstWith(s, 0, inA), inA) < s.size(); });
    const size_t fadeBegan = firstWithout(wire.samples, firstWith(wire.samples, 0, inA), inA);
    ASSERT_LT(fadeBegan, wire.samples.size());
    ASSERT_TRUE(fadingBetween(wire.samples[fadeBegan].value, inA, inB));
    Button* blackout = window.masterToolbar()->blackoutButton();
    tap(blackout);
    const size_t blackedOut = wire.samples.size();
    wire.recordUntil([&](const std::vector<Sample>& s) { return firstWith(s, blackedOut, 0) < s.size(); });
    const size_t dark = firstWith(wire.samples, blackedOut, 0);
    ASSERT_LT(dark, wire.samples.size()) << "the blackout reaches the wire";
    wire.recordUntil([&](const std::vector<Sample>& s) { return span(s, dark, 1.0); });
    tap(blackout);
    const size_t released = wire.samples.size();
    wire.recordUntil([&](const std::vector<Sample>& s) { return firstWithout(s, released, 0) < s.size(); });
    const size_t back = firstWithout(wire.samples, released, 0);
    ASSERT_LT(back, wire.samples.size()) << "the release reaches the wire";
    EXPECT_TRUE(fadingBetween(wire.samples[back].value, inA, inB))
        << "the release shows the fade to B where it has got to, not B at once: " << wire.samples[back].value;

    // The fade reaches B, which the stack shows as its current item.
    wire.recordUntil([&](const std::vector<Sample>& s) { return firstWith(s, back, inB) < s.size(); });
    ASSERT_LT(firstWith(wire.samples, back, inB), wire.samples.size());
    EXPECT_EQ(controller.engine().state().selectedCueIndex.load(), 2) << "the selection is with the stage";
    EXPECT_EQ(screensDisagree(controller, console), "");

    // The run fades to black by itself: the stage is dark while the selection is back at the
    // first item, which is lit.
    wire.recordUntil([&](const std::vector<Sample>&) { return !controller.engine().state().isPlaying.load(); });
    ASSERT_FALSE(controller.engine().state().isPlaying.load()) << "the run ends by itself";
    EXPECT_EQ(controller.engine().state().selectedCueIndex.load(), 0);
    Recorder stage(receiver, firstItemChannel);
    stage.recordUntil([&](const std::vector<Sample>& s) { return span(s, 0, 0.3); });
    ASSERT_FALSE(stage.samples.empty());
    const int onStage = stage.samples.back().value;
    ASSERT_EQ(onStage, 0);

    // sACN switched on with its switch in the Status popover: Art-Net keeps the stage.
    tap(console.menus().statusPopovers->statusButton());
    auto* status = dynamic_cast<StatusViewController*>(
        static_cast<NavigationController*>(console.menus().statusPopovers->popover()->contentViewController())
            ->topViewController());
    ASSERT_NE(status, nullptr);
    auto* sacn = dynamic_cast<StatusEnabledTableCell*>(status->tableView()->cellForRow(StatusTableModel::Sacn, 0));
    ASSERT_NE(sacn, nullptr);
    status->tableView()->scrollToRow(StatusTableModel::Sacn, 0);
    QCoreApplication::processEvents();
    tap(sacn->enabledSwitch());
    ASSERT_TRUE(UserDefaults::standard().boolForKey(SettingsKey::sACNEnabled));
    const size_t switched = stage.samples.size();
    stage.recordUntil([&](const std::vector<Sample>& s) { return span(s, switched, 1.0); });
    ASSERT_GT(stage.samples.size(), switched);
    for (size_t i = switched; i < stage.samples.size(); ++i)
        EXPECT_EQ(stage.samples[i].value, onStage) << "at " << stage.samples[i].seconds << " s";
    EXPECT_EQ(screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}

// A stack of two cues cut from one to the other loops; the second item's fade, typed into its
// detail popover meanwhile, turns the next cut into it into a fade, and the run plays on.
TEST_F(StackPlayConsoleTest, AFadeTypedIntoAnItemsDetailWhileTheStackLoopsReachesTheNextRoundOnTheWire)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    UserDefaults::standard().setBool(SettingsKey::PowerSavingEnabled, false);
    startArtNet(controller);
    tapSegment(window.masterToolbar()->masterSegmentedControl(), 1);

    MasterPlayViewController& screen = *console.cues().stackPlay.get();
    const StackList& stacks = controller.show().playbackStacks;
    const CueList& cues = controller.show().cueScenes;
    ASSERT_GE(cues.size(), 2u);
    clearShownStack(screen, alerts, window);
    StackSteps::addCues(screen, {0, 1});
    StackSteps::timeItems(screen, QStringLiteral("0.0"));
    // A channel on which the two cues lie more than a step apart, so that a fade between them
    // shows levels of neither.
    int channel = 0;
    for (int candidate = 1; candidate <= kDmxChannelCount && !channel; ++candidate) {
        const size_t i = size_t(candidate - 1);
        if (std::abs(cues[0]->dmxdata()[i] - cues[1]->dmxdata()[i]) > 1)
            channel = candidate;
    }
    ASSERT_GT(channel, 0);
    const int first = cues[0]->dmxdata()[size_t(channel - 1)];
    const int second = cues[1]->dmxdata()[size_t(channel - 1)];
    const auto fading
        = [&](const Sample& s) { return s.value > std::min(first, second) && s.value < std::max(first, second); };
    for (int taps = 0; taps < 5 && screen.loopMode() != 0; ++taps)
        tap(screen.controls().playLoopButton);
    ASSERT_EQ(screen.loopMode(), 0) << "the stack loops";

    Recorder wire(receiver, channel);
    tap(screen.controls().playButton);
    ASSERT_TRUE(screen.isPlaying());
    wire.recordUntil(
        [&](const std::vector<Sample>& s) { return firstWith(s, firstWith(s, 0, second), first) < s.size(); });
    ASSERT_LT(firstWith(wire.samples, firstWith(wire.samples, 0, second), first), wire.samples.size());
    EXPECT_FALSE(std::any_of(wire.samples.begin(), wire.samples.end(), fading)) << "the items cut";

    auto* secondRow = dynamic_cast<StackTableViewCell*>(screen.playViewController().tableView()->cellForRow(1));
    ASSERT_NE(secondRow, nullptr);
    tap(secondRow->editButton());
    auto* detail = shownPopover<StackCueDetailViewController>();
    ASSERT_NE(detail, nullptr);
    ConsoleSteps::typeAndReturn(detail->valueLabelField(), QStringLiteral("1.5"));
    EXPECT_FLOAT_EQ(stacks[0]->cues()->at(1)->transitionDurationIn().value_or(-1), 1.5f);
    screen.dismissPopovers();

    const size_t edited = wire.samples.size();
    wire.recordUntil(
        [&](const std::vector<Sample>& s) { return std::any_of(s.begin() + long(edited), s.end(), fading); });
    EXPECT_TRUE(std::any_of(wire.samples.begin() + long(edited), wire.samples.end(), fading))
        << "the next round fades into the second item";
    EXPECT_TRUE(screen.isPlaying());
    EXPECT_EQ(screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}
} // namespace
