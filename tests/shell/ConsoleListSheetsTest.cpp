/*
 * Two pointer-driven tests share a fixture that launches the console in its real window with
 * Art-Net already running. Each test acts only through what the screen offers, then checks both
 * the show's track list and the mixer column that follows from it. The fixture's helpers turn a
 * track, a menu title or a sheet title into the widget to press. Both tests add a track and expect
 * it at the end of the show's items, so they note a count first and look the new track up
 * afterwards.
 */
#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "ConsoleWire.h"
#include "DesktopClipboardConsole.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "app/SystemPasteboard.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/Pasteboard.h"
#include "core/SettingsDefaults.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackTableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/AlertPresenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/EditMenuView.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/OverlayAlertPresenter.h"
#include "shell/Console.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/TrackSheets.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/QTXFader.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

// The track list worked by hand in the real window: a row held for its edit menu and copied,
// then pasted into the mixer, whose fader is moved and its level read back from the Art-Net
// frames on loopback (inside a network namespace of the test's own); and a track made through
// the track-type sheets, which gets its mixer column.
namespace {
// How far the hand-driven screen time is moved between press and release; it has to exceed the
// hold that opens the menu, or the gesture stays a tap.
constexpr double kPastRowHold = 0.8;
constexpr double kPastScrollViewHold = 0.8;

using ConsoleSteps::dragFader;
using ConsoleSteps::tap;

// No project is named in the options, so the launch opens its default, the small dimmer rig.
// Output runs from the launch on, hence the timer is stopped in TearDown, while the controller
// still exists.
class ConsoleListSheetsTest : public DesktopClipboardConsole {
protected:
    ConsoleListSheetsTest()
        : DesktopClipboardConsole({.artNetStarted = true})
    {
    }
    void TearDown() override { controller.stopOutputTimer(); }
    // Needs a show with at least one item, and gives null when the last item is not an output
    // track.
    TrackPtr lastTrack() { return std::dynamic_pointer_cast<QTXOstrellaOutTrack>(controller.show().trackItems.back()); }
    MixerDetailView* columnOf(const TrackPtr& track) const
    {
        // Matches by identity, not by name, so a pasted copy is never mistaken for the track it
        // came from.
        return ConsoleSteps::columnOf(window.mixerView(), [&](const TrackPtr& shown) { return shown == track; });
    }
    void clickMenuItem(const QString& title)
    {
        // The helper returns void because ASSERT_NE can only be used in such a function; when it
        // fails, it leaves this helper alone and not the calling test.
        Button* item = window.editMenuView()->buttonTitled(title);
        ASSERT_NE(item, nullptr) << title.toStdString();
        tap(item);
    }
    std::string screensDisagree() { return ConsoleSteps::screensDisagree(controller, console); }
    // The button of the sheet on screen with this title.
    static Button* sheetButton(ActionSheet* sheet, const QString& title)
    {
        // The cast is unchecked: the presenter in force must be the overlay one, as only that puts
        // a sheet on screen as widgets.
        auto& overlay = static_cast<OverlayAlertPresenter&>(AlertPresenter::current());
        QWidget* shown = sheet ? overlay.overlayFor(sheet) : nullptr;
        if (!shown)
            return nullptr;
        // The search goes through all nested children and takes the first match; a missing sheet
        // or title gives null, which the callers assert on.
        for (Button* button : shown->findChildren<Button*>()) {
            if (button->titleForState(Button::Normal) == title)
                return button;
        }
        return nullptr;
    }
    // Pushes the track's fader to the top and waits for it on its first channel.
    int raiseFader(const TrackPtr& track, const UdpTestSocket& receiver)
    {
        MixerView* mixer = window.mixerView();
        // Scrolls to the far right, where the newest column is expected, so that the pointer can
        // reach it. Content 1500 wide in a frame of 1000 gives offset 500; content narrower than
        // the frame would give a negative offset, which is held at 0.
        mixer->setContentOffsetX(std::max(0.0, mixer->contentWidth() - mixer->frameWidth()));
        MixerDetailView* column = columnOf(track);
        // No channel can carry -1, so a missing column fails the caller's comparison with 255.
        if (!column)
            return -1;
        dragFader(column->slider(), true);
        return waitForChannel(receiver, track->startChannel().value_or(1), 255);
    }

    TrackPtr trackAtRow0_;
};

TEST_F(ConsoleListSheetsTest, AListRowCopiedThroughItsEditMenuPastesIntoTheMixer)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    const std::size_t count = controller.show().trackItems.size();
    trackAtRow0_ = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(controller.show().trackItems.front());
    {
        // Screen time is moved by hand only inside this block; the fader drag and the wait for
        // frames come after it has ended.
        ManualScreenTime time;
        tap(window.masterToolbar()->leftViewButton());
        OutputItemTableCell* row = console.mixer().trackList->tracksTableView()->cellForRow(0);
        ASSERT_NE(row, nullptr);
        WindowPointer::press(*row, row->rect().center());
        time.advance(kPastRowHold);
        WindowPointer::release(*row, row->rect().center());
        ASSERT_TRUE(window.editMenuView()->isMenuVisible());
        EXPECT_FALSE(window.editMenuView()->titles().contains(QStringLiteral("Cut"))) << "a row is never cut";
        clickMenuItem(QStringLiteral("Copy"));
        EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(PasteboardType::Track));

        // A tap outside only closes the menu; then a hold beside a column's name note goes on to
        // the mixer, which asks for Paste.
        MixerDetailView* column = columnOf(trackAtRow0_);
        ASSERT_NE(column, nullptr);
        // The same height as the note's middle but 55 to its left: the point must miss the note
        // and still lie within the column.
        const QPoint beside = column->postItView()->geometry().center() - QPoint(55, 0);
        tap(column, beside);
        // With the menu known to be closed, the one found after the next hold can only come from
        // that hold.
        ASSERT_FALSE(window.editMenuView()->isMenuVisible());
        WindowPointer::press(*column, beside);
        time.advance(kPastScrollViewHold);
        WindowPointer::release(*column, beside);
        ASSERT_TRUE(window.editMenuView()->isMenuVisible());
        clickMenuItem(QStringLiteral("Paste"));
    }
    ASSERT_EQ(controller.show().trackItems.size(), count + 1);
    EXPECT_EQ(screensDisagree(), "");
    const TrackPtr pasted = lastTrack();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(raiseFader(pasted, receiver), 255);
    EXPECT_EQ(screensDisagree(), "");
}

TEST_F(ConsoleListSheetsTest, AnXYTrackMadeThroughTheTrackTypeSheets)
{
    const int tracks = controller.show().totalNumberOfTracks();
    TrackSheets& sheets = *console.joins().trackSheets.get();
    // The "+" of the track list's bar asks for the track type.
    tap(window.masterToolbar()->leftViewButton());
    NavigationController* list = console.mixer().trackList->navigationController();
    ASSERT_NE(list, nullptr);
    tap(list->navigationBar()->leftView());
    Button* xy = sheetButton(sheets.shownSheet(), QStringLiteral("XY Control"));
    ASSERT_NE(xy, nullptr);
    tap(xy);
    // Choosing the type brings up a second sheet, titled like the button just pressed. The shown
    // sheet is therefore asked for anew at each step instead of being kept from the first.
    ASSERT_EQ(sheets.shownSheet()->title(), QStringLiteral("XY Control"));
    Button* fine = sheetButton(sheets.shownSheet(), QStringLiteral("Fine"));
    ASSERT_NE(fine, nullptr);
    tap(fine);

    ASSERT_EQ(controller.show().totalNumberOfTracks(), tracks + 1);
    const TrackPtr added = lastTrack();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->fixtureType(), QTXOstrellaOutTrack::XY16Bit);
    // The number counts the new track itself: with 8 tracks before, the name is "Track 9".
    EXPECT_EQ(added->name(), QStringLiteral("Track %1").arg(tracks + 1));
    MixerView* mixer = window.mixerView();
    mixer->setContentOffsetX(std::max(0.0, mixer->contentWidth() - mixer->frameWidth()));
    MixerDetailView* column = columnOf(added);
    ASSERT_NE(column, nullptr) << "the new track has its column in the mixer";
    EXPECT_TRUE(column->isVisible());
    EXPECT_EQ(screensDisagree(), "");
}
} // namespace
