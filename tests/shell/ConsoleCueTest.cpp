#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleRemote.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "PaintCounter.h"
#include "ScreenConsistency.h"
#include "ScreensOnTheDesk.h"
#include "StackSteps.h"
#include "TestHome.h"
#include "TreePaints.h"
#include "WindowPointer.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "core/SettingsDefaults.h"
#include "cues/CoverFlowPresenter.h"
#include "cues/CoverFlowView.h"
#include "cues/CueAssembly.h"
#include "cues/CueCursorView.h"
#include "cues/CueDetailViewController.h"
#include "cues/CuePictureFiles.h"
#include "cues/CueSceneDetailView.h"
#include "cues/CueStackMasterTableViewCell.h"
#include "cues/ExternalDisplay.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MovingSelectionUIView.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/PagedView.h"
#include "cues/StackPlayViewController.h"
#include "cues/StacksPasteableTableView.h"
#include "engine/DmxFrameMath.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/EditMenuView.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Toolbar.h"
#include "shell/Console.h"
#include "shell/CuePagesGrid.h"
#include "shell/FullScreenGestureViewController.h"
#include "shell/GesturePadPresenter.h"
#include "shell/GlowLabel.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainMenuTableView.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterToolbar.h"
#include "shell/PageControl.h"
#include "shell/ToolbarMenus.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/SettingsKeys.h"
#include "widgets/CueActivateButton.h"
#include "widgets/QTXFader.h"
#include "widgets/QTXScrollView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <gtest/gtest.h>

// The console end to end: a cue recorded from the mixer's look and recalled by a tap on its
// pad crossfades on the wire over its fade time (Art-Net on loopback, in a network namespace
// of the test's own).
namespace {
constexpr int kArtDmxDataOffset = 18;
constexpr float kFadeSeconds = 1.0f;

// Runs the main loop until an ArtDmx carries `value` on the 1-based `channel`, and gives every
// value the channel took on the way.
std::vector<int> channelUntil(const UdpTestSocket& receiver, int channel, int value)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    std::vector<int> seen;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        if (!frame || int(frame->size()) < kArtDmxDataOffset + channel)
            continue;
        const int level = (*frame)[kArtDmxDataOffset + channel - 1];
        if (seen.empty() || seen.back() != level)
            seen.push_back(level);
        if (level == value)
            break;
    }
    return seen;
}

// The values strictly between the fade's two ends, each once, in the order they left.
std::vector<int> between(const std::vector<int>& values, int low, int high)
{
    std::vector<int> inner;
    for (int value : values) {
        if (value > low && value < high)
            inner.push_back(value);
    }
    return inner;
}

using namespace ConsoleSteps;

class ConsoleCueTest : public ConsoleTest {
protected:
    ConsoleCueTest()
        : ConsoleTest({.settings = {kCuePagesShown}})
    {
    }
};

TEST_F(ConsoleCueTest, ACueRecordedFromTheMixerCrossfadesOnTheWireWhenItsPadIsTapped)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    MixerDetailView* frontLeft = columnNamed(window.mixerView(), QStringLiteral("Front Left"));
    ASSERT_NE(frontLeft, nullptr);
    startArtNet(controller);

    // Front Left (channel 1) full, recorded as a new cue from the Add menu, with a fade of its
    // own typed in its detail.
    dragFader(frontLeft->slider(), true);
    EXPECT_EQ(channelUntil(receiver, 1, 255).back(), 255);
    const size_t cuesBefore = controller.show().cueScenes.size();
    chooseAddMenuRow(console, ControlsAddMenuTableView::NewCue, 0);
    ASSERT_EQ(controller.show().cueScenes.size(), cuesBefore + 1);
    const CuePtr recorded = controller.show().cueScenes.back();
    EXPECT_TRUE(recorded->isActive()) << "a new cue is selected";
    EXPECT_EQ(recorded->dmxdata()[0], 255);
    CueDetailViewController* detail = openCueDetail(console, recorded);
    ASSERT_NE(detail, nullptr);
    typeAndReturn(detail->fadeField(), QString::number(double(kFadeSeconds), 'f', 1));
    EXPECT_FLOAT_EQ(recorded->transitionDurationIn().value_or(0), kFadeSeconds);
    closePopover(window);
    EXPECT_EQ(ScreenConsistency(controller, console).report(), "");

    CueSceneDetailView* pad = window.cuePagesGrid()->detailViewForItem(recorded);
    ASSERT_NE(pad, nullptr) << "the new cue has a pad on the page shown";
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->touchPad()->currentTitle(), QString::number(cuesBefore + 1));

    // Switched off by a tap, the cue fades to black over its fade time, frame by frame.
    const int steps = DmxFrameMath::crossfadeStepCount(kFadeSeconds, float(controller.engine().state().frameRate));
    tap(pad->touchPad());
    EXPECT_FALSE(recorded->isActive());
    const std::vector<int> fadeOut = between(channelUntil(receiver, 1, 0), 0, 255);
    EXPECT_GE(int(fadeOut.size()), steps / 2);
    EXPECT_TRUE(std::is_sorted(fadeOut.rbegin(), fadeOut.rend()));
    EXPECT_EQ(ScreenConsistency(controller, console).report(), "");

    // Tapped again, it fades back in.
    tap(pad->touchPad());
    EXPECT_TRUE(recorded->isActive());
    const std::vector<int> seen = channelUntil(receiver, 1, 255);
    EXPECT_EQ(seen.back(), 255);
    const std::vector<int> fadeIn = between(seen, 0, 255);
    EXPECT_GE(int(fadeIn.size()), steps / 2);
    EXPECT_TRUE(std::is_sorted(fadeIn.begin(), fadeIn.end()));
    EXPECT_EQ(ScreenConsistency(controller, console).report(), "");
    controller.stopOutputTimer();
}

class ConsoleCuePadsTest : public ConsoleCueTest {
protected:
    void TearDown() override { controller.stopOutputTimer(); }

    // Records cues from the mixer's look with the Add menu until the show holds `count`.
    void recordCuesUpTo(size_t count)
    {
        while (controller.show().cueScenes.size() < count && !::testing::Test::HasFatalFailure()) {
            chooseAddMenuRow(console, ControlsAddMenuTableView::NewCue, 0);
            closePopover(window);
        }
    }
    CueSceneDetailView* padOf(const CuePtr& cue) const { return window.cuePagesGrid()->detailViewForItem(cue); }
    CuePtr cueNamed(const QString& name)
    {
        for (const CuePtr& cue : controller.show().cueScenes) {
            if (cue->name() == name)
                return cue;
        }
        return nullptr;
    }
    std::string screensDisagree() { return ScreenConsistency(controller, console).report(); }
    // A second screen plugged in, set to show the cover flow of the cue pictures.
    // The third cue switched on from its pad, its fade run to the end; null without one.
    CuePtr switchOnTheThirdCue(ManualScreenTime& time)
    {
        const CueList& cues = controller.show().cueScenes;
        if (cues.size() < 3)
            return nullptr;
        const CuePtr on = cues[2];
        tap(padOf(on)->touchPad());
        time.advance(1.0);
        return on;
    }

    CoverFlowPresenter& plugScreenShowingTheCoverFlow()
    {
        UserDefaults::standard().setString(ExternalDisplay::kVideoOutKey, ExternalDisplay::kCoverFlow);
        auto owned = std::make_unique<ScreensOnTheDesk>();
        ScreensOnTheDesk& desk = *owned;
        console.cues().coverFlow->setScreenList(std::move(owned));
        desk.plug();
        return *console.cues().coverFlow;
    }

    // The mode selector's segment (0 mixer, 1 stacks).
    void chooseMode(int segment) { tapSegment(window.masterToolbar()->masterSegmentedControl(), segment); }
    FullScreenGestureViewController* openGesturePad()
    {
        tap(window.masterToolbar()->masterButton());
        tap(console.menus().mainMenu->mainMenu()->gesturePadButton());
        return console.menus().gesturePad->gestureViewController();
    }
    void closeGesturePad()
    {
        tap(console.menus().gesturePad->gestureViewController()->navigationController()->navigationBar()->rightView());
    }
    // A stroke across the open gesture pad, at screen time that stands still.
    void stroke(int fromX, int toX)
    {
        const ManualScreenTime time;
        WindowPointer::drag(*window.window(), QPoint(fromX, 300), QPoint(toX, 320));
        QCoreApplication::processEvents();
    }
    // The main menu's New, answered with OK.
    void newProject()
    {
        tap(window.masterToolbar()->masterButton());
        tap(console.menus().mainMenu->mainMenuNavController()->navigationBar()->rightView());
        Button* ok = alertButton(window.window(), QStringLiteral("OK"));
        ASSERT_NE(ok, nullptr) << "New asks first";
        tap(ok);
    }
};

// Each tap recalls its cue and fades the one before out, on the pads as in the show.
TEST_F(ConsoleCuePadsTest, OnlyThePadOfTheRecalledCueStaysLit)
{
    const size_t before = controller.show().cueScenes.size();
    recordCuesUpTo(before + 3);
    const CueList cues(controller.show().cueScenes.end() - 3, controller.show().cueScenes.end());
    for (const CuePtr& cue : cues)
        cue->setTransitionDurationIn(0.5f);
    for (const CuePtr& tapped : cues) {
        ASSERT_NE(padOf(tapped), nullptr);
        WindowPointer::clickOn(*padOf(tapped)->touchPad());
        QCoreApplication::processEvents();
        EXPECT_EQ(controller.state().selection.selectedCue, tapped);
        for (const CuePtr& cue : cues) {
            EXPECT_EQ(cue->isActive(), cue == tapped);
            EXPECT_EQ(padOf(cue)->isActive(), cue == tapped) << cue->name().value_or(QString()).toStdString();
        }
        EXPECT_EQ(ScreenConsistency(controller, console).report(), "");
    }
}

// Blacked out from the mixer's edit menu while its cue fades in, a track goes dark on the wire
// and stays dark: the cue's stored frame does not come back over the edit.
TEST_F(ConsoleCuePadsTest, ATrackBlackedOutWhileItsCueFadesInStaysOutOnTheWire)
{
    constexpr float kLongFade = 8.0f;
    constexpr double kPastNoteHold = 0.6;
    constexpr int kLaterFrames = 10;
    constexpr int kFrameWaitMs = 1000;
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    MixerDetailView* frontLeft = columnNamed(window.mixerView(), QStringLiteral("Front Left"));
    ASSERT_NE(frontLeft, nullptr);
    const TrackPtr track = frontLeft->representedItem();
    startArtNet(controller);
    dragFader(frontLeft->slider(), true);
    ASSERT_EQ(channelUntil(receiver, 1, 255).back(), 255);
    recordCuesUpTo(controller.show().cueScenes.size() + 1);
    const CuePtr recorded = controller.show().cueScenes.back();
    ASSERT_NE(padOf(recorded), nullptr);
    tap(padOf(recorded)->touchPad());
    ASSERT_EQ(channelUntil(receiver, 1, 0).back(), 0) << "switched off, the cue goes to black";

    recorded->setTransitionDurationIn(kLongFade);
    tap(padOf(recorded)->touchPad());
    ASSERT_TRUE(controller.engine().state().inTransitionMode) << "the cue fades in";
    {
        ManualScreenTime time;
        const QPoint note = frontLeft->postItView()->geometry().center();
        WindowPointer::press(*frontLeft, note);
        time.advance(kPastNoteHold);
        WindowPointer::release(*frontLeft, note);
    }
    ASSERT_TRUE(window.editMenuView()->isMenuVisible());
    Button* blackout = window.editMenuView()->buttonTitled(QStringLiteral("BO"));
    ASSERT_NE(blackout, nullptr);
    tap(blackout);
    EXPECT_TRUE(track->isBlackout());

    EXPECT_EQ(channelUntil(receiver, 1, 0).back(), 0);
    for (int frame = 0; frame < kLaterFrames; ++frame) {
        QCoreApplication::processEvents();
        if (const auto later = nextArtDmx(receiver, kFrameWaitMs)) {
            EXPECT_EQ((*later)[kArtDmxDataOffset], 0) << "frame " << frame << " after the blackout";
        }
    }
    EXPECT_EQ(screensDisagree(), "");
}

// A stroke right and left on the full-screen gesture pad steps to the neighbour cue, and the
// cue pages turn to the page that holds it.
TEST_F(ConsoleCuePadsTest, GestureStepsTurnTheCuePagesToTheRecalledCue)
{
    CuePagesGrid* pages = window.cuePagesGrid();
    const size_t perPage = size_t(pages->layout().perPage());
    recordCuesUpTo(perPage + 1);
    const CuePtr lastOfFirstPage = controller.show().cueScenes[perPage - 1];
    const CuePtr firstOfSecondPage = controller.show().cueScenes[perPage];
    pages->scrollToPageOfItem(lastOfFirstPage, false);
    WindowPointer::clickOn(*padOf(lastOfFirstPage)->touchPad());
    QCoreApplication::processEvents();
    ASSERT_EQ(controller.state().selection.selectedCue, lastOfFirstPage);
    ASSERT_EQ(pages->currentPage(), 0);

    const auto strokeOnPad = [&](int fromX, int toX) {
        ASSERT_NE(openGesturePad(), nullptr);
        stroke(fromX, toX);
        closeGesturePad();
    };
    strokeOnPad(200, 500);
    EXPECT_EQ(controller.state().selection.selectedCue, firstOfSecondPage);
    EXPECT_EQ(pages->currentPage(), 1);
    ASSERT_NE(padOf(firstOfSecondPage), nullptr);
    EXPECT_TRUE(padOf(firstOfSecondPage)->isActive());
    EXPECT_EQ(ScreenConsistency(controller, console).report(), "");

    strokeOnPad(500, 200);
    EXPECT_EQ(controller.state().selection.selectedCue, lastOfFirstPage);
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_EQ(ScreenConsistency(controller, console).report(), "");
}

// A tap on the page dots slides the page before in: the pads the window shows are copied
// along, each step paints only the strip that comes into view, and the window ends as drawn
// afresh.
TEST_F(ConsoleCuePadsTest, APageTurnPaintsOnlyWhatSlidesIntoView)
{
    CuePagesGrid* pages = window.cuePagesGrid();
    recordCuesUpTo(size_t(pages->layout().perPage()) + 1);
    QCoreApplication::processEvents();
    const PageControl* dots = window.controlsMasterView().cueScenePageControl();
    ASSERT_TRUE(dots->isVisible());
    ASSERT_EQ(dots->currentPage(), 1) << "a new cue's page is shown";
    const QRect slide = pages->contentView()->rect();
    TreePaints paints(*pages->contentView());

    ManualScreenTime time;
    Animation::setDurationsZero(false);
    WindowPointer::click(*window.window(), dots->mapTo(window.window(), QPoint(dots->width() / 4, dots->height() / 2)));
    int steps = 0;
    for (int offset = slide.width(); offset > 0 && steps < 60; ++steps) {
        paints.reset();
        time.advance(1.0 / 60);
        QCoreApplication::processEvents();
        const int shift = offset - int(pages->contentOffsetX());
        offset -= shift;
        EXPECT_EQ(paints.all() & slide, QRegion(slide) - slide.translated(shift, 0)) << "offset " << offset;
    }
    Animation::setDurationsZero(true);
    EXPECT_GT(steps, 1) << "the page slid in";
    EXPECT_EQ(pages->currentPage(), 0);
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window.window()->winId()).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
        window.window()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(screensDisagree(), "");
}

// The page sliding in is drawn once, as a picture: none of its pads paints while it slides, a
// frame shows what the pads draw, and the loaded cue's bar stays live above the picture.
TEST_F(ConsoleCuePadsTest, APageSlidesInAsAPictureUnderItsLiveCursors)
{
    CuePagesGrid* pages = window.cuePagesGrid();
    recordCuesUpTo(size_t(pages->layout().perPage()) + 1);
    // The last pad of the first row slides in first.
    const CuePtr loaded = controller.show().cueScenes[size_t(pages->layout().cuesPerRow() - 1)];
    loaded->setTransitionDurationIn(0.0f);
    pages->scrollToPage(0, false);
    WindowPointer::clickOn(*padOf(loaded)->touchPad());
    ASSERT_EQ(controller.show().lastSelectedEditableCue, loaded);
    pages->scrollToPage(1, false);
    QCoreApplication::processEvents();
    PagedView* incoming = pages->cachedPage(0);
    ASSERT_NE(incoming, nullptr);
    std::vector<std::unique_ptr<PaintCounter>> padPaints;
    for (CueSceneDetailView* pad : incoming->findChildren<CueSceneDetailView*>())
        padPaints.push_back(std::make_unique<PaintCounter>(*pad));
    CueCursorView* cursor = padOf(loaded)->cursorView();
    ASSERT_TRUE(cursor->isVisible());
    PaintCounter cursorPaints(*cursor);
    const auto shown = [&] {
        return QGuiApplication::primaryScreen()
            ->grabWindow(window.window()->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };

    ManualScreenTime time;
    Animation::setDurationsZero(false);
    pages->scrollToPage(0, true);
    time.advance(0.1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(incoming->showsPicture());
    for (const auto& paints : padPaints)
        paints->reset(); // drawn once into the picture
    pages->setCueProgress(nullptr, loaded, 0.5f);
    time.advance(0.05);
    QCoreApplication::processEvents();
    EXPECT_GT(cursorPaints.count(), 0) << "the bar follows the fade above the picture";
    for (const auto& paints : padPaints)
        EXPECT_EQ(paints->count(), 0);
    const QImage frame = shown();
    incoming->dropPicture();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame, shown()) << "the picture shows what the pads draw";
    Animation::setDurationsZero(true);
    time.advance(1.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_FALSE(incoming->showsPicture());
    EXPECT_EQ(shown(), window.window()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(screensDisagree(), "");
}

// A cue not recorded from the tracks shows its bar only while it fades. When its fade ends
// while its page slides in, the picture under the bar shows the pad as it draws there (in
// edit mode, the corner of its delete button).
TEST_F(ConsoleCuePadsTest, APageSlidingInShowsItsPadWhereAFadesBarWasWhenTheFadeEnds)
{
    CuePagesGrid* pages = window.cuePagesGrid();
    recordCuesUpTo(size_t(pages->layout().perPage()) + 1);
    const CuePtr fading = controller.show().cueScenes[size_t(pages->layout().cuesPerRow() - 1)];
    fading->setCueType(QTXOstrellaCue::FromDMXInput);
    MasterToolbar* toolbar = window.masterToolbar();
    tapItem(toolbar, toolbar->editButton());
    pages->scrollToPage(1, false);
    pages->reloadCurrentPages();
    QCoreApplication::processEvents();
    ASSERT_TRUE(padOf(fading)->deleteButton()->isVisibleTo(padOf(fading)));
    pages->setCueProgress(nullptr, fading, 0.5f);
    CueCursorView* cursor = padOf(fading)->cursorView();
    ASSERT_TRUE(cursor->isVisibleTo(cursor->parentWidget()));
    const auto shown = [&] { return window.window()->grab().toImage().convertToFormat(QImage::Format_RGB32); };

    ManualScreenTime time;
    Animation::setDurationsZero(false);
    pages->scrollToPage(0, true);
    time.advance(0.1);
    QCoreApplication::processEvents();
    PagedView* incoming = pages->cachedPage(0);
    ASSERT_TRUE(incoming->showsPicture());
    pages->setCueProgress(nullptr, fading, 1.0f);
    QCoreApplication::processEvents();
    ASSERT_FALSE(cursor->isVisibleTo(cursor->parentWidget()));
    const QImage frame = shown();
    incoming->dropPicture();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame, shown()) << "the picture shows the pad under where the bar stood";
    Animation::setDurationsZero(true);
    time.advance(1.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(screensDisagree(), "");
}

// In stacks mode the pad follows the stack: a stroke steps to the next item, the caption names
// the step and the count runs over the stack's items.
TEST_F(ConsoleCuePadsTest, InStacksModeTheGesturePadFollowsTheStackStep)
{
    chooseMode(1);
    const StackPtr stack = controller.output().shownStack();
    ASSERT_TRUE(stack);
    const int items = int(stack->cues()->size());
    ASSERT_GT(items, 1);
    ASSERT_LT(items, int(controller.show().cueScenes.size())) << "the stack holds fewer items than the show cues";
    FullScreenGestureViewController* pad = openGesturePad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->countLabel()->text(), QStringLiteral("#1 of %1").arg(items));
    EXPECT_EQ(screensDisagree(), "");

    stroke(200, 500);
    ASSERT_EQ(controller.engine().state().selectedCueIndex, 1);
    EXPECT_EQ(pad->cueNameLabel()->text(), stack->cues()->at(1)->cue()->name().value_or(QString()));
    EXPECT_EQ(pad->countLabel()->text(), QStringLiteral("#2 of %1").arg(items));
    EXPECT_EQ(pad->commandLabel()->text(), QStringLiteral("Next Cue"));
    EXPECT_EQ(screensDisagree(), "");
    closeGesturePad();
}

// A stack step makes its cue the editable one: back in the mixer, the pages turn to it, its pad
// is lit and shows its bar, and no other pad keeps the bar of a loaded cue.
TEST_F(ConsoleCuePadsTest, BackInTheMixerThePadsShowTheCueTheStackSteppedTo)
{
    // The step moves the controls only, so no fade on the wire reports progress to the pads.
    UserDefaults::standard().setBool(SettingsKey::OutputOnStackCueChange, false);
    CuePagesGrid* pages = window.cuePagesGrid();
    recordCuesUpTo(size_t(pages->layout().perPage()) + 1);
    pages->scrollToPageOfItem(controller.show().cueScenes.back(), false);
    ASSERT_EQ(pages->currentPage(), 1);
    chooseMode(1);
    tap(console.cues().stackPlay->controls().forwardButton);
    const StackPtr stack = controller.output().shownStack();
    ASSERT_TRUE(stack);
    const CuePtr stepped = stack->cues()->at(1)->cue();
    ASSERT_EQ(controller.show().lastSelectedEditableCue, stepped);

    chooseMode(0);
    EXPECT_EQ(pages->currentPage(), pages->pageOfItem(stepped));
    ASSERT_NE(padOf(stepped), nullptr);
    for (const CuePtr& cue : pages->items()) {
        if (pages->pageOfItem(cue) != pages->currentPage())
            continue;
        SCOPED_TRACE(cue->name().value_or(QString()).toStdString());
        EXPECT_EQ(padOf(cue)->isActive(), cue == stepped);
        EXPECT_EQ(padOf(cue)->cursorView()->isVisible(), cue == stepped);
    }
    EXPECT_EQ(screensDisagree(), "");
}

// A remote "disable all" while a cue plays takes every cue off, on the pads as in the show.
TEST_F(ConsoleCuePadsTest, ARemoteDisableAllTurnsEveryPadOff)
{
    const CuePtr cue = cueNamed(QStringLiteral("Warm Front"));
    ASSERT_TRUE(cue);
    tap(padOf(cue)->touchPad());
    ASSERT_TRUE(padOf(cue)->isActive());

    const ConsoleRemote remote(controller);
    ASSERT_TRUE(remote.command("disableall", [&] { return !cue->isActive(); }));
    for (const CuePtr& each : controller.show().cueScenes)
        EXPECT_FALSE(padOf(each)->isActive()) << each->name().value_or(QString()).toStdString();
    EXPECT_EQ(screensDisagree(), "");
}

// The edited cue locked in its detail and then deleted in edit mode leaves no cue to unlock:
// the mixer's faders take the operator's moves again and the level leaves on the wire.
TEST_F(ConsoleCuePadsTest, DeletingTheLockedEditedCueGivesTheFadersBack)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    startArtNet(controller);
    const CuePtr cue = cueNamed(QStringLiteral("Warm Front"));
    ASSERT_TRUE(cue);
    tap(padOf(cue)->touchPad());
    ASSERT_EQ(controller.show().lastSelectedEditableCue, cue);
    CueDetailViewController* detail = openCueDetail(console, cue);
    ASSERT_NE(detail, nullptr);
    tap(detail->navigationController()->navigationBar()->leftView());
    ASSERT_TRUE(cue->isLocked());
    closePopover(window);

    MasterToolbar* toolbar = window.masterToolbar();
    tapItem(toolbar, toolbar->editButton());
    tap(padOf(cue)->deleteButton());
    Button* ok = alertButton(window.window(), QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr) << "the delete asks first";
    tap(ok);
    ASSERT_EQ(controller.show().lastSelectedEditableCue, nullptr);
    tapItem(toolbar, toolbar->doneButton());

    MixerDetailView* frontLeft = columnNamed(window.mixerView(), QStringLiteral("Front Left"));
    ASSERT_NE(frontLeft, nullptr);
    dragFader(frontLeft->slider(), true);
    EXPECT_EQ(frontLeft->representedItem()->power(), 255.0f);
    EXPECT_EQ(channelUntil(receiver, 1, 255).back(), 255);
    EXPECT_EQ(screensDisagree(), "");
}

// Every cue deleted in edit mode leaves a show of tracks alone: the cover flow button goes out
// of use as it does for a show opened without cues.
TEST_F(ConsoleCuePadsTest, DeletingEveryCueTakesTheCoverFlowButtonOutOfUse)
{
    MasterToolbar* toolbar = window.masterToolbar();
    tapItem(toolbar, toolbar->editButton());
    const CueList& cues = controller.show().cueScenes;
    for (size_t left = cues.size(); left > 0 && cues.size() == left; --left) {
        ASSERT_NE(padOf(cues.front()), nullptr);
        tap(padOf(cues.front())->deleteButton());
        Button* ok = alertButton(window.window(), QStringLiteral("OK"));
        ASSERT_NE(ok, nullptr) << "the delete asks first";
        tap(ok);
    }
    ASSERT_TRUE(cues.empty());
    tapItem(toolbar, toolbar->doneButton());
    EXPECT_FALSE(toolbar->coverFlowButton()->isEnabled());
    EXPECT_TRUE(toolbar->editButton()->isEnabled()) << "the tracks can still be edited";
    EXPECT_EQ(screensDisagree(), "");
}

// The cover flow on the external display follows a cue deleted in edit mode: the frame stays on
// the cue that is on, and the deleted cue's name leaves the screen. The delete asks on the
// console's window, though the screen outside was the last window shown.
TEST_F(ConsoleCuePadsTest, DeletingACueRebuildsTheCoverFlowOutside)
{
    CoverFlowPresenter& coverFlow = plugScreenShowingTheCoverFlow();
    const CueList& cues = controller.show().cueScenes;
    ManualScreenTime time;
    const CuePtr on = switchOnTheThirdCue(time);
    ASSERT_NE(on, nullptr);
    ASSERT_TRUE(on->isActive());
    ASSERT_NE(coverFlow.view(), nullptr);
    ASSERT_EQ(coverFlow.view()->selectedIndex(), 2);
    ASSERT_EQ(coverFlow.view()->offset(), 2.0);

    MasterToolbar* toolbar = window.masterToolbar();
    tapItem(toolbar, toolbar->editButton());
    const auto deleteCue = [&](const CuePtr& cue) {
        tap(padOf(cue)->deleteButton());
        Button* ok = alertButton(window.window(), QStringLiteral("OK"));
        ASSERT_NE(ok, nullptr) << "the delete asks first, where the operator sees it";
        tap(ok);
    };
    deleteCue(cues.front());
    ASSERT_EQ(cues[1], on);
    ASSERT_NE(coverFlow.view(), nullptr);
    EXPECT_EQ(coverFlow.view()->selectedIndex(), 1) << "the frame stays on the cue that is on";
    EXPECT_EQ(coverFlow.view()->offset(), 1.0);

    deleteCue(on);
    ASSERT_NE(coverFlow.view(), nullptr);
    EXPECT_EQ(coverFlow.view()->textLabel()->text(), cues.front()->name().value_or(QString()));
    EXPECT_EQ(coverFlow.view()->selectedIndex(), -1) << "no cue is on";
    EXPECT_EQ(coverFlow.view()->offset(), 0.0);
    EXPECT_EQ(screensDisagree(), "");
}

// A pad dragged to another slot in edit mode reorders the cue pictures outside as well: the
// frame and the name stay with the cue that is on, now at its new place.
TEST_F(ConsoleCuePadsTest, ReorderingThePadsReordersTheCoverFlowOutside)
{
    CoverFlowPresenter& coverFlow = plugScreenShowingTheCoverFlow();
    const CueList& cues = controller.show().cueScenes;
    ManualScreenTime time;
    const CuePtr on = switchOnTheThirdCue(time);
    ASSERT_NE(on, nullptr);
    ASSERT_NE(coverFlow.view(), nullptr);
    ASSERT_EQ(coverFlow.view()->selectedIndex(), 2);

    MasterToolbar* toolbar = window.masterToolbar();
    tapItem(toolbar, toolbar->editButton());
    QWidget& screen = *window.window();
    const QPoint from = WindowPointer::centreInWindow(*padOf(on));
    const QPoint to = WindowPointer::centreInWindow(*padOf(cues[0]));
    WindowPointer::press(screen, from);
    time.advance(CueSceneDetailView::kHoldTime);
    ASSERT_TRUE(padOf(on)->isDragged());
    WindowPointer::moveTo(screen, (from + to) / 2);
    WindowPointer::moveTo(screen, to);
    WindowPointer::release(screen, to);
    time.advance(1.0);
    ASSERT_EQ(cues[0], on) << "the pad took the first slot";
    tapItem(toolbar, toolbar->doneButton());

    ASSERT_NE(coverFlow.view(), nullptr);
    EXPECT_EQ(coverFlow.view()->selectedIndex(), 0) << "the frame stays on the cue that is on";
    EXPECT_EQ(coverFlow.view()->offset(), 0.0);
    EXPECT_EQ(coverFlow.view()->textLabel()->text(), on->name().value_or(QString()));
    EXPECT_EQ(screensDisagree(), "");
}

// A cue renamed in its detail while the screen outside shows it in the middle: its new name
// is shown there at once.
TEST_F(ConsoleCuePadsTest, ARenamedCueShowsItsNewNameOnTheCoverFlowOutside)
{
    CoverFlowPresenter& coverFlow = plugScreenShowingTheCoverFlow();
    ManualScreenTime time;
    const CuePtr on = switchOnTheThirdCue(time);
    ASSERT_NE(on, nullptr);
    ASSERT_NE(coverFlow.view(), nullptr);
    ASSERT_EQ(coverFlow.view()->textLabel()->text(), on->name().value_or(QString()));

    CueDetailViewController* detail = openCueDetail(console, on);
    ASSERT_NE(detail, nullptr);
    typeAndReturn(detail->nameField(), QStringLiteral("Finale"));
    ASSERT_EQ(on->name(), QStringLiteral("Finale"));
    closePopover(window);
    ASSERT_NE(coverFlow.view(), nullptr);
    EXPECT_EQ(coverFlow.view()->textLabel()->text(), QStringLiteral("Finale"));
    EXPECT_EQ(screensDisagree(), "");
}

// The window on the screen outside is output only: closing the console's window quits the
// console as it does without a second screen, rather than leave it running unseen, sending and
// holding its home so that it cannot be started again.
TEST_F(ConsoleCuePadsTest, ClosingTheWindowQuitsWhileTheScreenOutsideShowsTheCoverFlow)
{
    constexpr int kStillRunning = 1;
    ASSERT_NE(plugScreenShowingTheCoverFlow().view(), nullptr);
    QTimer::singleShot(0, window.window(), [this] { window.window()->close(); });
    // Bounds a console that does not quit; it never measures how fast one does.
    QTimer::singleShot(kPatienceMs, qApp, [] { QCoreApplication::exit(kStillRunning); });
    EXPECT_EQ(QApplication::exec(), 0);
}

// A stack's row shows the picture of its first cue.
TEST_F(ConsoleCuePadsTest, AStackRowShowsItsFirstCuesPicture)
{
    const StackPtr stack = controller.show().playbackStacks.front();
    const CuePtr first = stack->cues()->front()->cue();
    QImage red(160, 120, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(
        CuePictureFiles(DataHome::standard()).saveImagesFromImage(red, *first, true, controller.show().cueScenes));

    chooseMode(1);
    auto* row = dynamic_cast<CueStackMasterTableViewCell*>(
        console.cues().stackPlay->multiPlayViewController().tableView()->cellForRow(0));
    ASSERT_NE(row, nullptr);
    const QImage shown = row->refImageView()->image().pixels();
    ASSERT_FALSE(shown.isNull());
    const QColor centre = shown.pixelColor(shown.rect().center());
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60) << "the cue's red picture, not the stacks icon";
}

// A stack built on the screen shows, while it plays, the bar over its current item, as the
// stack of the opened show does.
TEST_F(ConsoleCuePadsTest, ANewStackShowsItsCurrentItemWhilePlaying)
{
    chooseMode(1);
    MasterPlayViewController& screen = *console.cues().stackPlay.get();
    MultiStackPlayViewController& stacks = screen.multiPlayViewController();
    tap(screen.controls().stacksToolbar->viewForItem(screen.controls().stackAddButton));
    ASSERT_EQ(controller.show().playbackStacks.size(), 2u);
    tap(stacks.tableView()->cellForRow(1));
    ASSERT_EQ(stacks.currentSelectedStackIndex(), 1);
    StackSteps::addCues(screen, {0, 1});
    screen.dismissPopovers();
    ASSERT_EQ(controller.output().shownStack(), controller.show().playbackStacks[1]);

    tap(screen.controls().playButton);
    ASSERT_TRUE(waitUntil([&] { return controller.engine().state().isPlaying.load(); }));
    MovingSelectionUIView* bar = screen.multiPlayViewController().stackDetailViewController().selectionView();
    EXPECT_TRUE(bar->isVisible() && bar->alpha() == 1.0) << "the bar marks the playing item";
    EXPECT_EQ(screensDisagree(), "");
    tap(screen.controls().playButton);
}

// After New, the stack pane names no stack of the old show.
TEST_F(ConsoleCuePadsTest, AfterNewTheStackPaneNamesNoOldStack)
{
    chooseMode(1);
    const StackPtr stack = controller.output().shownStack();
    ASSERT_TRUE(stack);
    ASSERT_EQ(console.cues().stackPlay->controls().cuesLabel->currentTitle(), stack->name().value_or(QString()));

    newProject();
    EXPECT_TRUE(controller.show().playbackStacks.empty());
    EXPECT_EQ(console.cues().stackPlay->controls().cuesLabel->currentTitle(), QStringLiteral("Cues"));
    EXPECT_EQ(screensDisagree(), "");
}

// New while a stack plays: the stack screen marks no stack and no item, and its button that
// shows the selected stack's cue is off.
TEST_F(ConsoleCuePadsTest, AfterNewTheStackScreenMarksNoStackNorItem)
{
    chooseMode(1);
    MasterPlayViewController& screen = *console.cues().stackPlay.get();
    tap(screen.controls().playButton);
    ASSERT_TRUE(waitUntil([&] { return controller.engine().state().isPlaying.load(); }));
    MovingSelectionUIView* stackBar = screen.multiPlayViewController().selectionView();
    MovingSelectionUIView* itemBar = screen.playViewController().selectionView();
    ASSERT_TRUE(stackBar->isVisible());
    ASSERT_TRUE(itemBar->isVisible());
    ASSERT_TRUE(screen.controls().showSelectedCueButton->isEnabled());

    newProject();
    EXPECT_TRUE(waitUntil([&] { return !controller.engine().isPlaybackRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(stackBar->isVisible());
    EXPECT_FALSE(itemBar->isVisible());
    EXPECT_FALSE(screen.controls().showSelectedCueButton->isEnabled());
    EXPECT_EQ(screensDisagree(), "");
}
} // namespace
