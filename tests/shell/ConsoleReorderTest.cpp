/*
 * Works the mixer window with pointer presses and checks that the show, the drawn screens and the
 * desktop clipboard agree afterwards. Each test presses on a column's name note, moves screen time
 * forward by hand so that the hold is recognised, and then releases. One test drags a column in
 * edit mode and sends its fader level out as Art-Net, the other copies and pastes a track through
 * the edit menu. An empty string from screensDisagree means that the screens match the show.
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
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/EditMenuView.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ManualScreenTime.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/QTXFader.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <chrono>
#include <gtest/gtest.h>

// The mixer reordered and edited by hand in the real window: a column held and dragged to a
// new place in edit mode, then its fader moved, with the level read back from the Art-Net
// frames on loopback (inside a network namespace of the test's own); and a track copied and
// pasted through the edit menu over the desktop clipboard.
namespace {
// Screen time to let pass while a column's note is held: enough to lift the column in edit mode
// and to bring up the edit menu outside it.
constexpr double kPastColumnHold = 0.6;
// Longer than the column's hold, for a touch that the mixer behind the column has to answer.
constexpr double kPastScrollViewHold = 0.8;

using namespace ConsoleSteps;

// Matches on the track pointer itself, so the column is found wherever the track has moved to.
MixerDetailView* columnOf(MixerView* mixer, const TrackPtr& track)
{
    return ConsoleSteps::columnOf(mixer, [&](const TrackPtr& shown) { return shown == track; });
}

// The point is relative to the note's parent. The tests use it as a column coordinate, which holds
// only while the note is a direct child of the column.
QPoint noteOf(MixerDetailView* column)
{
    return column->postItView()->geometry().center();
}

class ConsoleReorderTest : public DesktopClipboardConsole {
protected:
    // Runs after a fatal assertion too, so the output timer stops however the test ends.
    void TearDown() override { controller.stopOutputTimer(); }
    MixerView* mixer() const { return window.mixerView(); }
    TrackPtr trackAt(int index)
    {
        // The cast gives null if the item at this place is not an out track, so a test checks the
        // result before relying on it.
        return std::dynamic_pointer_cast<QTXOstrellaOutTrack>(controller.show().trackItems.at(index));
    }
    void clickMenuItem(const QString& title)
    {
        // A failed assertion returns from this helper alone; the calling test carries on with its
        // next line.
        Button* item = window.editMenuView()->buttonTitled(title);
        ASSERT_NE(item, nullptr) << title.toStdString();
        tap(item);
    }
    std::string screensDisagree() { return ConsoleSteps::screensDisagree(controller, console); }
};

TEST_F(ConsoleReorderTest, ADraggedColumnTakesItsTrackAndCueValuesAlong)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    const TrackPtr moved = trackAt(0);
    ASSERT_NE(moved, nullptr);
    const TrackPtr second = trackAt(1);
    const CueList cues = controller.show().cuesFromTracks();
    ASSERT_FALSE(cues.empty()) << "the project has recorded cues";
    std::vector<float> expected = *cues.front()->trackLevels();
    // Moves the first value behind the next two, as the drag does with the columns: levels a, b,
    // c, d become b, c, a, d.
    std::rotate(expected.begin(), expected.begin() + 1, expected.begin() + 3);

    tapItem(window.masterToolbar(), window.masterToolbar()->editButton());
    EXPECT_EQ(screensDisagree(), "");
    {
        // The block ends the hand-driven clock before the fader and Art-Net steps, which wait for
        // real frames.
        ManualScreenTime time;
        MixerDetailView* dragged = columnOf(mixer(), moved);
        // Taken in mixer coordinates because the column itself moves under the pointer during the
        // drag.
        const QPoint start = dragged->mapTo(mixer(), noteOf(dragged));
        WindowPointer::press(*mixer(), start);
        time.advance(kPastColumnHold);
        ASSERT_TRUE(dragged->isDragged()) << "the hold lifted the column";
        // Half a column per step: 0.5, 1, 1.5 and 2 widths. The multiplication comes before the
        // division, so the last step lands exactly on the release point even for an odd width.
        for (int step = 1; step <= 4; ++step)
            WindowPointer::moveTo(*mixer(), start + QPoint(step * MixerView::kColumnWidth / 2, 0));
        WindowPointer::release(*mixer(), start + QPoint(2 * MixerView::kColumnWidth, 0));
    }
    EXPECT_EQ(trackAt(2), moved);
    EXPECT_EQ(trackAt(0), second);
    EXPECT_EQ(*cues.front()->trackLevels(), expected) << "the cue's values follow their tracks";
    // Looked up again by track, so the check does not depend on the dragged view having been kept.
    MixerDetailView* column = columnOf(mixer(), moved);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->geometry(), QRect(2 * MixerView::kColumnWidth, 0, MixerView::kColumnWidth, mixer()->height()));
    EXPECT_EQ(screensDisagree(), "");
    tapItem(window.masterToolbar(), window.masterToolbar()->doneButton());
    EXPECT_EQ(screensDisagree(), "");

    startArtNet(controller);
    dragFader(column->slider(), true);
    EXPECT_EQ(*moved->power(), 255.0f);
    EXPECT_EQ(waitForChannel(receiver, moved->startChannel().value_or(1), 255), 255);
    EXPECT_EQ(screensDisagree(), "");
}

TEST_F(ConsoleReorderTest, ATrackCopiedAndPastedThroughTheEditMenu)
{
    const TrackPtr copied = trackAt(0);
    const std::size_t count = controller.show().trackItems.size();
    ManualScreenTime time;
    MixerDetailView* column = columnOf(mixer(), copied);
    const QPoint note = noteOf(column);
    WindowPointer::press(*column, note);
    time.advance(kPastColumnHold);
    WindowPointer::release(*column, note);
    ASSERT_TRUE(window.editMenuView()->isMenuVisible());
    clickMenuItem(QStringLiteral("Copy"));
    // Read through Qt's own clipboard, which shows that the copy reached the desktop and not just
    // the app.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(PasteboardType::Track));

    // Beside the name note the touch goes on to the mixer, whose hold asks for Paste.
    const QPoint beside = note - QPoint(55, 0);
    WindowPointer::press(*column, beside);
    time.advance(kPastScrollViewHold);
    WindowPointer::release(*column, beside);
    ASSERT_TRUE(window.editMenuView()->isMenuVisible());
    EXPECT_EQ(window.editMenuView()->titles(), QStringList{"Paste"});
    clickMenuItem(QStringLiteral("Paste"));
    ASSERT_EQ(controller.show().trackItems.size(), count + 1);
    const auto pasted = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(controller.show().trackItems.back());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->name(), *copied->name() + QStringLiteral(" copy"));
    EXPECT_EQ(screensDisagree(), "");
}
} // namespace
