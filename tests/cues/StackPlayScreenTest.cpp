/*
 * The stack screen as a whole, joined to an engine playback that works on a plain OutputState. No
 * engine runs: tests set the playing flag by hand and read the commands that buttons give as
 * posted notifications. Around this stand the popovers opened from the toolbars, the detail screen
 * of a single item with its confirmations, and the pictures in the list of cues. Tests that need
 * screen time, a window or their own cues build their own setup instead of using the fixture.
 */
#include "InstantAnimations.h"
#include "PaintCounter.h"
#include "PostRecorder.h"
#include "cues/CueDetailImageControlHeader.h"
#include "cues/CuePictureFiles.h"
#include "cues/EngineStackPlayback.h"
#include "cues/MIDIStackPlayOptionsTableViewController.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MovingSelectionUIView.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/OpenCueSceneViewController.h"
#include "cues/StackCueDetailViewController.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackItemDetail.h"
#include "cues/StackNotificationNames.h"
#include "cues/StackPlayLayout.h"
#include "cues/StackPlayViewController.h"
#include "cues/StackTableViewCell.h"
#include "engine/OutputState.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/Toolbar.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/InputMapLearnableCell.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The items keep their default times, and each one has its own cue.
std::shared_ptr<QTXOstrellaCueStack> stackOf(int items)
{
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    stack->setName(QStringLiteral("Scene"));
    for (int i = 0; i < items; ++i)
        stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(std::make_shared<QTXOstrellaCue>()));
    return stack;
}

class StackPlayScreenTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    // The list has to be loaded from the stacks before one of them can be made current; tests that
    // fill the list directly go through here afterwards.
    void showStack(int index)
    {
        screen.multiPlayViewController().loadTracksInfoAfterFileOpenWithIndex(index);
        screen.multiPlayViewController().setCurrentSelectedStackIndex(index);
    }

    // The list and the output state come before the screen, because the screen keeps working on
    // both. Members are destroyed in reverse order, so the screen goes first.
    StackList stacks;
    OutputState state;
    // The callbacks write the loop mode and the shown stack straight into the state the playback
    // was given. A choice made on the screen can therefore be read back at once, without an engine
    // in between.
    MasterPlayViewController screen{stacks,
        std::make_unique<EngineStackPlayback>(
            state, [&loopMode = state.loopMode](int mode) { loopMode = mode; },
            [&shown = state.shownStackIndex](int index) { shown = index; })};
};

TEST_F(StackPlayScreenTest, ToolbarsFollowTheStacksTheEditModeAndMIDI)
{
    screen.viewWillAppear(false);
    // With no stacks, adding one is the only thing on offer; whatever needs a stack or its cues is
    // disabled.
    EXPECT_TRUE(screen.controls().stackAddButton->isEnabled());
    EXPECT_FALSE(screen.controls().showSelectedCueButton->isEnabled());
    for (Button* button : {screen.controls().stackTimingButton, screen.controls().cueAddButton,
             screen.controls().cuesEditButton, screen.controls().cuesLabel})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(screen.controls().cuesLabel->titleForState(Button::Normal), "Cues");
    EXPECT_FALSE(screen.controls().midiLearnButton->isEnabled()) << "no MIDI source";
    screen.setMidiInputAvailable(true);
    EXPECT_TRUE(screen.controls().midiLearnButton->isEnabled());

    // The button must add to the test's own list, and the controls that were waiting for a stack
    // come alive without a further call.
    screen.controls().stackAddButton->trigger();
    ASSERT_EQ(stacks.size(), 1u);
    EXPECT_TRUE(screen.controls().cueAddButton->isEnabled());
    EXPECT_TRUE(screen.controls().showSelectedCueButton->isEnabled());

    // Editing the cues also locks adding stacks and cues, so neither list can grow meanwhile. Done
    // takes the place of Edit in the toolbar.
    screen.controls().cuesEditItem->trigger();
    EXPECT_FALSE(screen.controls().stackAddButton->isEnabled());
    EXPECT_FALSE(screen.controls().cueAddButton->isEnabled());
    EXPECT_FALSE(screen.controls().showSelectedCueButton->isEnabled());
    EXPECT_TRUE(screen.controls().cuesToolbar->items().contains(screen.controls().doneItem));
    EXPECT_FALSE(screen.controls().cuesToolbar->items().contains(screen.controls().cuesEditItem));

    // Leaving edit mode must undo each of the changes checked above, or a control would stay dead.
    screen.doneEditCues();
    EXPECT_TRUE(screen.controls().stackAddButton->isEnabled());
    EXPECT_TRUE(screen.controls().cueAddButton->isEnabled());
    EXPECT_TRUE(screen.controls().showSelectedCueButton->isEnabled());
    EXPECT_TRUE(screen.controls().cuesToolbar->items().contains(screen.controls().cuesEditItem));
    EXPECT_FALSE(screen.controls().stacksToolbar->items().isEmpty());
}

TEST_F(StackPlayScreenTest, TheMIDIItemOpensTheShownStacksMIDIControls)
{
    // The test keeps its own pointer to the map so that it can change an entry later, while the
    // popover is open.
    auto map = std::make_shared<MIDIControlMap>();
    screen.setMidiProjectMapPlayFaders(map);
    screen.setMidiInputAvailable(true);
    screen.viewWillAppear(false);
    screen.controls().midiLearnButton->trigger();
    // MIDI input is available, so the button does react; the popover stays away only because there
    // is no stack to show controls for.
    EXPECT_EQ(screen.dismissablePopUp(), nullptr) << "no stack shown";

    stacks = {stackOf(1), stackOf(2)};
    // The list was replaced directly, which the screen cannot notice by itself, so it is told.
    screen.playbackStacksDidChange();
    showStack(1);
    screen.controls().midiLearnButton->trigger();
    ASSERT_NE(screen.dismissablePopUp(), nullptr);
    EXPECT_EQ(screen.dismissablePopUp()->popoverContentSize(), QSize(320, 290));
    // The options table is wrapped in a navigation controller, so it is reached through that
    // controller's top view.
    auto* navigation = dynamic_cast<NavigationController*>(screen.dismissablePopUp()->contentViewController());
    ASSERT_NE(navigation, nullptr);
    auto* options = dynamic_cast<MIDIStackPlayOptionsTableViewController*>(navigation->topViewController());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->title(), "Stack MIDI Controls");
    EXPECT_EQ(options->selectedStackIndex(), 1);

    (*map)["1"][MIDIControlKey::kActivate] = QByteArray::fromHex("903c4000");
    // The bytes written above are a MIDI message: 0x90 is Note On and 0x3c is note 60. The entry
    // was made under "1" after the popover had opened, so seeing it in row 0 shows that the table
    // reads this very map.
    options->reloadMIDIData();
    EXPECT_EQ(options->cellForRow(0)->learnButton()->currentTitle(), "Note On 60") << "the console's own map";
}

TEST(StackPlayPopoversTest, TheAddPopoverIsTitledCuesAndAnOpenItemDetailHoldsTheListStill)
{
    const InstantAnimations instantAnimations;
    // Comes before the screen, so that the screen's timers run on this clock from the start.
    ManualScreenTime time;
    CueList cues{std::make_shared<QTXOstrellaCue>()};
    // Forty items are far more than the 700 pixel host can show, so choosing item 30 would
    // normally have to scroll.
    StackList stacks{stackOf(40)};
    OutputState state;
    View host(QRect(0, 0, 1024, 700));
    MasterPlayViewController screen{stacks,
        std::make_unique<EngineStackPlayback>(
            state, [&loopMode = state.loopMode](int mode) { loopMode = mode; },
            [&shown = state.shownStackIndex](int index) { shown = index; })};
    screen.setAllCueScenes(&cues, [] { return 1; });
    screen.view()->setParent(&host);
    screen.view()->setFrame(host.bounds());
    host.show();
    screen.playbackStacksDidChange();
    screen.multiPlayViewController().loadTracksInfoAfterFileOpenWithIndex(0);
    screen.multiPlayViewController().setCurrentSelectedStackIndex(0);
    // Lets the scroll pause run out. Otherwise the list would stand still for that reason, and the
    // check with the open detail would prove nothing.
    time.advance(StackPlayLayout::kScrollPauseSeconds);
    StackPlayViewController& items = screen.playViewController();

    QTest::mouseClick(screen.controls().cueAddButton, Qt::LeftButton);
    ASSERT_NE(screen.dismissablePopUp(), nullptr);
    auto* navigation = dynamic_cast<NavigationController*>(screen.dismissablePopUp()->contentViewController());
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->topViewController()->title(), "Cues");
    // The add popover is closed first, so the popover found further down can only be the item
    // detail.
    screen.dismissablePopUp()->dismissPopoverAnimated(false);

    auto* cell = dynamic_cast<StackTableViewCell*>(items.tableView()->cellForRow(0));
    ASSERT_NE(cell, nullptr);
    // The cell is sent along with the request, and the detail opens at that row. This is why the
    // list may not move under it.
    NotificationCenter::defaultCenter().post(StackNotificationName::EditCueDetails, cell);
    // Makes sure that the detail is really open; the check for a still list would otherwise test
    // nothing.
    ASSERT_TRUE(screen.dismissablePopUp() && screen.dismissablePopUp()->isPopoverVisible());
    items.setSelectedCueIndex(30);
    EXPECT_EQ(items.tableView()->contentOffset().y(), 0) << "the detail's row stays under its arrow";

    screen.dismissablePopUp()->dismissPopoverAnimated(false);
    // Another index than the 30 already chosen, so that this is a real change of selection and has
    // a reason to scroll.
    items.setSelectedCueIndex(31);
    EXPECT_GT(items.tableView()->contentOffset().y(), 0) << "with the detail closed the list follows";
}

TEST_F(StackPlayScreenTest, TheLoopButtonCyclesAndAStoredModeShowsAtTheNextShowing)
{
    // Both recorders run through the whole test: each tap has to announce the new mode, and none
    // may start a playback.
    PostRecorder changes(NotificationName::PlaybackLoopModeChange);
    PostRecorder starts(NotificationName::StartCueStackPlayback);
    screen.view();
    std::vector<int> modes;
    for (int tap = 0; tap < 5; ++tap) {
        screen.controls().playLoopButton->touchUpInside();
        modes.push_back(screen.loopMode());
    }
    // The modes do not follow in numeric order: after 3 and 4 come 1, 2 and 0.
    EXPECT_EQ(modes, (std::vector<int>{3, 4, 1, 2, 0}));
    EXPECT_EQ(changes.posts.size(), 5u);
    EXPECT_TRUE(starts.posts.empty()) << "the engine restarts a running playback itself";

    screen.setLoopMode(1);
    // The stored mode reaches the button when the screen appears. The tap then leads to 2, the
    // successor of 1, and does not go on from the 0 where the five taps ended.
    screen.viewWillAppear(false);
    screen.controls().playLoopButton->touchUpInside();
    EXPECT_EQ(screen.loopMode(), 2);
    screen.setLoopMode(9);
    screen.setCurrentLoopMode();
    screen.controls().playLoopButton->touchUpInside();
    // The previous tap reached 2, and what follows 2 is 0. Mode 9 has no place in the cycle, so
    // the tap still carries out that step.
    EXPECT_EQ(screen.loopMode(), 0) << "an unknown mode leaves the button's action as it was";
}

TEST_F(StackPlayScreenTest, PlayStartsOneRunAndStopAlwaysReachesARunningPlayback)
{
    PostRecorder starts(NotificationName::StartCueStackPlayback);
    PostRecorder stops(NotificationName::StopCueStackPlayback);
    PostRecorder forwards(NotificationName::ForwardInCueStack);
    // Index 0 has nothing to play and index 1 has two items, so both answers of the play button
    // can be tested.
    stacks = {stackOf(0), stackOf(2)};
    screen.view();
    Button* play = screen.controls().playButton;
    showStack(0);
    play->touchUpInside();
    EXPECT_TRUE(starts.posts.empty()) << "an empty stack does not play";

    showStack(1);
    play->touchUpInside();
    EXPECT_EQ(starts.posts.size(), 1u);
    // Plays the engine's part: a start was posted, but nothing in this test would set the flag.
    state.isPlaying = true;
    // The bar shows stopped while the engine still runs: its play button starts nothing.
    screen.deactivatePlay();
    play->touchUpInside();
    EXPECT_EQ(starts.posts.size(), 1u) << "never a second run";

    // Item 1 is the last of the two.
    screen.playViewController().setSelectedCueIndex(1);
    screen.forwardAction();
    EXPECT_EQ(forwards.posts.size(), 1u) << "forward on the last item still posts";

    // The stack is emptied under a running playback. Whether a stop is sent must depend on the
    // running flag here, not on the stack being playable, or the playback could not be ended any
    // more.
    stacks[1]->cues()->clear();
    screen.stopAction();
    EXPECT_EQ(stops.posts.size(), 1u) << "the running playback hears the stop";
    // With the flag cleared and the stack still empty, both reasons to send a stop are gone, and
    // the count stays at one.
    state.isPlaying = false;
    screen.stopAction();
    EXPECT_EQ(stops.posts.size(), 1u) << "stopped and nothing playable: nothing to stop";
}

// The screen lies over the mixer in stacks mode: what a playing stack moves on it (the bar, its
// progress) repaints nothing under it.
TEST_F(StackPlayScreenTest, APlayingStackRepaintsNothingUnderTheScreen)
{
    stacks = {stackOf(2)};
    QWidget window;
    window.resize(screen.view()->size());
    // Created before the screen's view joins the window, so it lies below that view, as later
    // siblings are stacked on top in Qt.
    QWidget mixer(&window);
    mixer.setGeometry(window.rect());
    screen.view()->setParent(&window);
    // Changing the parent hides a widget in Qt, so the view has to be shown again.
    screen.view()->show();
    showStack(0);
    StackPlayViewController& items = screen.playViewController();
    items.showSelectionViewAnimated(false);
    window.show();
    // Nothing is painted before the window is exposed. Without the wait, the first paint of the
    // window could fall into the counts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    // Counting starts after pending paints are done, so what is counted comes from the selection
    // and the progress step alone.
    PaintCounter under(mixer);
    PaintCounter bar(*items.selectionView());
    items.setSelectedCueIndex(1);
    items.updateCurrentTransitionProgress(0.5f);
    QCoreApplication::processEvents();
    // Proves that something was painted at all; only then does a zero for the mixer mean anything.
    EXPECT_GT(bar.count(), 0);
    EXPECT_EQ(under.count(), 0);
}

TEST(StackItemDetailTest, RenamingChecksTheShowsCuesAndTimesStayTheItems)
{
    PostRecorder refreshes(NotificationName::UpdateStacksTableViews);
    auto own = std::make_shared<QTXOstrellaCue>();
    own->setName(QStringLiteral("Warm"));
    auto other = std::make_shared<QTXOstrellaCue>();
    other->setName(QStringLiteral("Cold"));
    const CueList cues{own, other};
    auto item = std::make_shared<QTXOstrellaCueStackItem>(own);
    // A second item on the same cue, as if it stood in another stack. It shows which edits travel
    // with the cue and which stay with the item; its own 3.0 s makes an unwanted change visible.
    auto twin = std::make_shared<QTXOstrellaCueStackItem>(own);
    twin->setTransitionDurationIn(3.0f);
    StackItemDetail detail(item, cues);

    // The cue's present name is accepted again: the check for names in use must leave out the cue
    // being renamed.
    EXPECT_EQ(detail.rename(QStringLiteral("Warm")), StackItemDetail::Rename::Accepted);
    EXPECT_EQ(detail.rename(QStringLiteral("Cold")), StackItemDetail::Rename::InUse);
    // An empty name is refused with its own result, apart from the one for a name in use.
    EXPECT_EQ(detail.rename(QString()), StackItemDetail::Rename::TooShort);
    EXPECT_EQ(detail.rename(QStringLiteral("Amber")), StackItemDetail::Rename::Accepted);
    EXPECT_EQ(twin->cue()->name(), "Amber") << "the name belongs to the cue, in every stack";

    detail.setFadeTime(2.7f);
    detail.setHoldTime(604799.9f);
    EXPECT_FLOAT_EQ(*item->transitionDurationIn(), 2.7f);
    EXPECT_FLOAT_EQ(*twin->transitionDurationIn(), 3.0f) << "times belong to the item";
    // Four fits the two accepted renames and the two changes of time, with nothing posted for the
    // refused names.
    EXPECT_EQ(refreshes.posts.size(), 4u);
}
// Every post of the names that the item detail's confirmations send, in order.
class ConfirmationPosts {
public:
    // One list collects all five names, so the order across different notifications can be
    // compared and not just their counts. The callbacks hold a pointer to this object, so it must
    // stay where it was created.
    ConfirmationPosts()
    {
        for (QLatin1String name : {NotificationName::StopCueStackPlayback.name,
                 NotificationName::ReRecordInputForCue.name, NotificationName::UnFreezeCueData.name,
                 NotificationName::FreezeCueData.name, NotificationName::OutputDataDidChange.name})
            NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this, name](const Notification&) { names.push_back(name); }, this);
    }
    // The observers are removed before the list they write to is destroyed; a later post would
    // otherwise reach a dead object.
    ~ConfirmationPosts() { NotificationCenter::defaultCenter().removeObserver(this); }
    std::vector<QString> names;
};

TEST(StackItemDetailScreenTest, TheActionRowFollowsTheCueTypeAndStopsPlaybackBeforeOverwriting)
{
    // Starts from fresh settings, so that values left by other tests cannot change which actions
    // are offered.
    UserDefaults::resetStandardForTesting();
    FakeAlertPresenter alerts;
    struct Case {
        QTXOstrellaCue::CueType type;
        QString title;
        QString confirmation;
        std::vector<QString> posts;
    };
    const QString stop = NotificationName::StopCueStackPlayback.name;
    const QString output = NotificationName::OutputDataDidChange.name;
    // Freezing posts only its own request. The two actions that overwrite the cue stop playback
    // first, then send the request, and report changed output last.
    const Case cases[] = {
        {QTXOstrellaCue::FromTracks, "Freeze Cue...", "Confirm Freeze", {NotificationName::FreezeCueData.name}},
        {QTXOstrellaCue::Frozen, "Make Editable...", "Confirm Overwrite",
            {stop, NotificationName::UnFreezeCueData.name, output}},
        {QTXOstrellaCue::FromDMXInput, "Record From Input...", "Confirm Overwrite",
            {stop, NotificationName::ReRecordInputForCue.name, output}},
    };
    // Recording from input is offered with both settings on; the second part of the test turns one
    // of them off.
    UserDefaults::standard().setBool(SettingsKey::NodeInputEnabled, true);
    UserDefaults::standard().setBool(SettingsKey::NodeEnabled, true);
    for (const Case& c : cases) {
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->setCueType(c.type);
        const CueList cues{cue};
        StackCueDetailViewController detail(std::make_shared<QTXOstrellaCueStackItem>(cue), cues);
        // The action row is looked up after this call, which prepares the screen for showing.
        detail.viewWillAppear(false);
        ASSERT_NE(detail.actionRow(), nullptr);
        EXPECT_EQ(detail.actionRow()->titleForState(Button::Normal), c.title);
        // Created anew for each case and only now, so that nothing posted while the screen was set
        // up is counted.
        ConfirmationPosts posts;
        detail.selectActionRow();
        ASSERT_NE(alerts.lastAlert(), nullptr);
        EXPECT_EQ(alerts.lastAlert()->title(), c.confirmation);
        // Button 0 is Cancel and button 1 confirms. The row is selected a second time afterwards
        // because an answered alert cannot be used again.
        FakeAlertPresenter::tap(alerts.lastAlert(), 0);
        EXPECT_TRUE(posts.names.empty()) << "Cancel changes nothing";
        detail.selectActionRow();
        FakeAlertPresenter::tap(alerts.lastAlert(), 1);
        // Compares the whole list, so a missing, additional or misplaced post fails.
        EXPECT_EQ(posts.names, c.posts) << c.title.toStdString();
    }

    // Without input recording a cue from input cannot be re-recorded; a visualiser cue has no
    // action at all.
    UserDefaults::standard().setBool(SettingsKey::NodeInputEnabled, false);
    auto input = std::make_shared<QTXOstrellaCue>();
    input->setCueType(QTXOstrellaCue::FromDMXInput);
    auto visualiser = std::make_shared<QTXOstrellaCue>();
    visualiser->setCueType(QTXOstrellaCue::VisualizerData);
    const CueList cues{input, visualiser};
    StackCueDetailViewController inputDetail(std::make_shared<QTXOstrellaCueStackItem>(input), cues);
    inputDetail.viewWillAppear(false);
    // The presenter still remembers the last alert from the loop above. A new one is therefore
    // recognised by comparing with that pointer, not with null.
    AlertView* before = alerts.lastAlert();
    inputDetail.selectActionRow();
    EXPECT_EQ(alerts.lastAlert(), before);
    StackCueDetailViewController visualiserDetail(std::make_shared<QTXOstrellaCueStackItem>(visualiser), cues);
    visualiserDetail.viewWillAppear(false);
    EXPECT_EQ(visualiserDetail.actionRow(), nullptr);
    // Having no action does not strip the screen: the picture header is still there.
    EXPECT_NE(visualiserDetail.imageHeaderView(), nullptr);
}

TEST(StackItemDetailScreenTest, ThePictureButtonOfACueWithoutPictureAsksForASource)
{
    FakeAlertPresenter alerts;
    auto cue = std::make_shared<QTXOstrellaCue>();
    const CueList cues{cue};
    StackCueDetailViewController detail(std::make_shared<QTXOstrellaCueStackItem>(cue), cues);
    detail.viewWillAppear(false);
    // The button carries an image even though the cue has no picture of its own.
    EXPECT_FALSE(detail.imageHeaderView()->imageButton()->backgroundImageForState(Button::Normal).isNull());
    detail.view()->show();
    QTest::mouseClick(detail.imageHeaderView()->imageButton(), Qt::LeftButton);
    // Without a picture there is nothing to view, so the press leads to a choice of source and no
    // image viewer is opened.
    ASSERT_NE(alerts.lastSheet(), nullptr);
    EXPECT_EQ(alerts.lastSheet()->title(), QStringLiteral("Choose Source"));
    EXPECT_EQ(detail.pictures().imageViewer(), nullptr);
}
TEST(SelectCuesListPicturesTest, ACueRowShowsItsRoundThumbnailMadeOnceOrItsTypesDefault)
{
    const CuePictureFiles files(DataHome::standard());
    const QString thumbnails = files.imagesFolder() + QStringLiteral("/thumbnails");
    // Creates the images folder along with the one for thumbnails, so the photo can be saved
    // there.
    QDir().mkpath(thumbnails);
    // The photo is deliberately not square: 90 by 60 has to come out as a 48 by 48 thumbnail.
    QImage photo(90, 60, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(files.imagesFolder() + QStringLiteral("/rowpic.png")));
    auto pictured = std::make_shared<QTXOstrellaCue>();
    pictured->setAssignedPicturePath(QStringLiteral("rowpic.png"));
    auto missing = std::make_shared<QTXOstrellaCue>();
    // No such file is written, so this cue stands for one whose picture has been lost.
    missing->setAssignedPicturePath(QStringLiteral("gone.png"));
    CueList cues{pictured, missing};
    OpenCueSceneViewController list(cues, [] { return 1; });
    list.view();
    list.viewWillAppear(false);
    // The cues are in section 1 of the list. A row without an image view gives an empty image, so
    // the size checks fail instead of reading a null pointer.
    const auto rowImage = [&](int row) {
        auto* picture = list.cellForRow(1, row)->findChild<ImageView*>();
        return picture ? picture->image() : Image();
    };
    EXPECT_EQ(rowImage(0).size(), QSize(48, 48));
    // The thumbnail is also stored on disk, under the photo's base name with "_48rnd" added.
    EXPECT_TRUE(QFile::exists(thumbnails + QStringLiteral("/rowpic_48rnd.png")));
    // The row falls back to the default image, which is recognised here by its size.
    EXPECT_EQ(rowImage(1).size(), Image::named(QStringLiteral("coverflow_tracks_tv.png")).size());
    EXPECT_EQ(missing->assignedPicturePath(), QStringLiteral("gone.png")) << "the reference is kept";
    QFile::remove(files.imagesFolder() + QStringLiteral("/rowpic.png"));
}

// A cue's name is written beside its picture, ticked for the stack or not.
TEST(SelectCuesListPicturesTest, CueNamesStandClearOfTheirPictures)
{
    auto ticked = std::make_shared<QTXOstrellaCue>();
    ticked->setName(QStringLiteral("Ticked"));
    // Only this cue is marked for the stack, so the two rows cover both looks of a cell.
    ticked->setAddToStackFlag(true);
    auto plain = std::make_shared<QTXOstrellaCue>();
    plain->setName(QStringLiteral("Plain"));
    CueList cues{ticked, plain};
    OpenCueSceneViewController list(cues, [] { return 1; });
    list.view();
    list.viewWillAppear(false);
    for (int row : {0, 1}) {
        TableViewCell* cell = list.cellForRow(1, row);
        auto* picture = cell->findChild<ImageView*>();
        ASSERT_NE(picture, nullptr);
        // Both rectangles are converted to the cell's coordinates, since positions relative to
        // different parents could not be compared.
        const QRect name(cell->textLabel()->mapTo(cell, QPoint()), cell->textLabel()->size());
        const QRect pictureInCell(picture->mapTo(cell, QPoint()), picture->size());
        // The frame of the whole label counts, not just the text in it, so a long name is kept off
        // the picture as well.
        EXPECT_FALSE(name.intersects(pictureInCell)) << cell->textLabel()->text().toStdString();
    }
}
} // namespace
