/*
 * Drives the main screen's edit menu as an operator would: a hold on a mixer column, a list row or
 * a bare area opens it, and the titles shown depend on what was held, on the open group and on the
 * type of data on the pasteboard. Choosing a title then copies, cuts or pastes through a
 * pasteboard that the controller's clipboard and the test share. Pasted items are checked in the
 * show itself, as new objects named with "copy". The desktop's clipboard belongs to the whole
 * process, so it is cleared before each test.
 */
#include "shell/MasterEditMenu.h"

#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "app/SystemPasteboard.h"
#include "core/Pasteboard.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackTableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/EditMenuView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/PasteableView.h"
#include "shell/ToolbarMenus.h"
#include "show/NotificationNames.h"

#include <QClipboard>
#include <QGuiApplication>

// The main screen's edit menu: what it offers where, and copy, cut and paste of tracks, groups
// and cues through the desktop's clipboard.
using namespace ShowFixtures;
using Action = MasterEditMenu::Action;

namespace {
const QVariantList kPoint{10.0f, 10.0f};

class MasterEditMenuTest : public ControllerTest {
protected:
    // Declared ahead of the console, so it is in force before any view exists and is released
    // after they are gone.
    InstantAnimations instantAnimations_;

    MasterEditMenuTest()
    {
        a->setName(QStringLiteral("A"));
        g->setName(QStringLiteral("G"));
        setTracks({a, g});
        // Recorded after the tracks are in the show, so the cue stores their levels: 1 for a and
        // 10 for x, the track inside the group.
        recorded = addRecordedCue("Cue 1");
        // Data left by an earlier test would otherwise put a Paste into menus that are expected to
        // have none.
        QGuiApplication::clipboard()->clear();
        // The controller now reads and writes the very pasteboard the tests fill and inspect. The
        // console is attached afterwards.
        controller->clipboard().setPasteboard(&pasteboard);
        console.attach(*controller);
    }

    MasterEditMenu& menu() { return *console.menus().editMenu.get(); }
    // An empty list means no menu is up, so one comparison covers both the titles and whether the
    // menu is visible.
    QStringList shown() const
    {
        return window.editMenuView()->isMenuVisible() ? window.editMenuView()->titles() : QStringList{};
    }
    // Matches by the item a column represents, not by position. It returns null for a track
    // without a column, and holdColumn() uses the result unchecked, so only tracks now shown in
    // the mixer may be passed.
    MixerDetailView* columnOf(const TrackPtr& track) const
    {
        for (MixerDetailView* column : window.mixerView()->detailViews()) {
            if (column->representedItem() == track)
                return column;
        }
        return nullptr;
    }
    void holdColumn(const TrackPtr& track) { menu().launchFromMixerView(columnOf(track)->nameLabel()); }
    // Fires the button's signal directly instead of sending a touch. The title has to be one the
    // open menu shows, mark included, because the button found is used unchecked.
    void choose(const QString& title) { emit window.editMenuView()->buttonTitled(title)->touchUpInside(); }

    SystemPasteboard pasteboard;
    TrackPtr a = dimmer(1), x = dimmer(10);
    GroupPtr g = group({x});
    CuePtr recorded;
    Console console;
    // Bound to the console's own window, so it has to be declared after console.
    MainWindow& window = console.window();
};

// The clipboard's paste rule, with the area held standing for the output type.
TEST_F(MasterEditMenuTest, TheTracksAreaOffersPasteByPasteboardType)
{
    // With the output following the active cue, tracks are still offered for pasting here and a
    // cue is not: the held area decides, not the engine's output type.
    controller->engine().state().outputType = OutputState::kFromActiveCue;
    struct Case {
        QLatin1String type;
        bool groupOpen;
        QStringList titles;
    };
    const Case cases[] = {
        {PasteboardType::Track, false, {"Paste"}}, {PasteboardType::TrackGroup, false, {"Paste"}},
        {PasteboardType::Cue, false, {}}, {PasteboardType::Track, true, {"Copy", "Paste"}},
        {PasteboardType::TrackGroup, true, {"Copy"}}, // never a group into an open group
    };
    for (const Case& each : cases) {
        // The bytes are no valid archive. The menu goes by the type alone and does not decode the
        // data to build its titles.
        pasteboard.setData(each.type, QByteArray("x"));
        selection().currentSelectedGroup = each.groupOpen ? g : nullptr;
        menu().launchFromTracksScrollView(kPoint);
        EXPECT_EQ(shown(), each.titles) << each.type.data() << each.groupOpen;
        // Closed between cases, so that a case expecting no menu cannot be answered by the menu of
        // the case before.
        window.editMenuView()->hideMenu();
    }
}

TEST_F(MasterEditMenuTest, AColumnOffersItsTrackStateAndNeverCut)
{
    holdColumn(a);
    EXPECT_EQ(shown(), (QStringList{"Copy", "BO", "SO", "Edit..."}));
    a->setIsBlackout(true);
    holdColumn(a);
    EXPECT_EQ(shown(), (QStringList{"Copy", QStringLiteral("\u2666 BO"), "SO", "Edit..."}));
    // The track is still blacked out from the step above, yet the next menu marks SO only: setting
    // solo takes the blackout off.
    a->setIsSolo(true);
    holdColumn(a);
    EXPECT_EQ(shown(), (QStringList{"Copy", "BO", QStringLiteral("\u2666 SO"), "Edit..."}));

    // The recorder has to exist before the choice, as it is there to catch the post the choice
    // makes. Choosing a marked title switches that state off again and closes the menu.
    PostRecorder solos(NotificationName::UnSoloTrack);
    choose(QStringLiteral("\u2666 SO"));
    EXPECT_FALSE(a->isSolo());
    EXPECT_FALSE(a->isBlackout());
    ASSERT_EQ(solos.posts.size(), 1u);
    EXPECT_FALSE(window.editMenuView()->isMenuVisible());

    PostRecorder edits(NotificationName::MixerDoubleTapTrack);
    holdColumn(a);
    choose(QStringLiteral("Edit..."));
    ASSERT_EQ(edits.posts.size(), 1u);
    // The post carries the same track object, not a copy, so its receiver edits the one in the
    // show.
    EXPECT_EQ(*edits.posts[0].objectAs<TrackPtr>(), a);

    window.mixerView()->setShowsLockedView(true);
    holdColumn(a);
    EXPECT_TRUE(shown().isEmpty()) << "a locked column gets no menu";
}

TEST_F(MasterEditMenuTest, CopyAndPasteATrack)
{
    holdColumn(a);
    choose("Copy");
    ASSERT_TRUE(pasteboard.containsType(PasteboardType::Track));
    menu().launchFromTracksScrollView(kPoint);
    choose("Paste");
    ASSERT_EQ(show().trackItems.size(), 3u);
    const auto pasted = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(show().trackItems.back());
    ASSERT_NE(pasted, nullptr);
    // The paste goes through the pasteboard's data, so it yields a new track. It takes the name
    // with " copy" added and keeps the level 1 that dimmer(1) gave the source.
    EXPECT_NE(pasted, a);
    EXPECT_EQ(pasted->name(), QStringLiteral("A copy"));
    EXPECT_EQ(*pasted->power(), 1.0f);
}

TEST_F(MasterEditMenuTest, CopyTheOpenGroupAndPasteItAtTheTopLevel)
{
    // No single item is held here, so the open group itself is what Copy takes.
    selection().currentSelectedGroup = g;
    menu().launchFromTracksScrollView(kPoint);
    choose("Copy");
    ASSERT_TRUE(pasteboard.containsType(PasteboardType::TrackGroup));
    // The group is closed before pasting, because a group is never offered for pasting into an
    // open one. The paste then lands after a and g as the third item of the show.
    selection().currentSelectedGroup = nullptr;
    menu().launchFromTracksScrollView(kPoint);
    choose("Paste");
    ASSERT_EQ(show().trackItems.size(), 3u);
    const auto pasted = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(show().trackItems.back());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->name(), QStringLiteral("G copy"));
    EXPECT_EQ(pasted->tracks()->size(), 1u);
}

TEST_F(MasterEditMenuTest, ACueCutsCopiesAndPastesBack)
{
    // canPerformAction() and perform() act on the area and item stored in the controls view.
    // Setting both by hand stands in for a hold on the cue.
    window.controlsMasterView().setPasteType(MasterEditMenu::CueArea);
    window.controlsMasterView().setCurrentSelectedItemForEdit(recorded);
    EXPECT_TRUE(menu().canPerformAction(Action::Cut));
    EXPECT_TRUE(menu().canPerformAction(Action::Copy));
    menu().perform(Action::Cut);
    // Cut takes the cue out of the show but leaves its data on the pasteboard, from which the
    // paste below rebuilds it.
    EXPECT_TRUE(show().cueScenes.empty());
    ASSERT_TRUE(pasteboard.containsType(PasteboardType::Cue));

    menu().launchFromCuesMasterView(kPoint);
    EXPECT_EQ(shown(), QStringList{"Paste"});
    choose("Paste");
    ASSERT_EQ(show().cueScenes.size(), 1u);
    EXPECT_EQ(show().cueScenes[0]->name(), QStringLiteral("Cue 1 copy"));
    // The stored levels survive the round trip, in track order: 1 for a, then 10 for x.
    EXPECT_EQ(levels(show().cueScenes[0]), (std::vector<float>{1, 10}));
}

TEST_F(MasterEditMenuTest, GarbageOnThePasteboardPastesNothing)
{
    for (QLatin1String type : {PasteboardType::Track, PasteboardType::TrackGroup, PasteboardType::Cue}) {
        pasteboard.setData(type, QByteArray("not an archive"));
        // Called directly, since the menu judges by type and would offer Paste for these bytes.
        // The decoding has to refuse them without touching the show.
        menu().paste();
    }
    // The right type with no bytes at all is refused in the same way.
    pasteboard.setData(PasteboardType::Track, QByteArray());
    menu().paste();
    // Another program's text: nothing to paste is offered, and a paste does nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("track"));
    menu().launchFromTracksScrollView(kPoint);
    EXPECT_TRUE(shown().isEmpty());
    menu().paste();
    // Same items in the same order, and the one cue with its levels as recorded: none of the
    // failed pastes left a partial change.
    EXPECT_EQ(show().trackItems, (TrackItemList{a, g}));
    ASSERT_EQ(show().cueScenes.size(), 1u);
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 10}));
}

TEST_F(MasterEditMenuTest, AHoldOnTheBareCentrePaneOffersPaste)
{
    pasteboard.setData(PasteboardType::Track, QByteArray("x"));
    auto* centre = qobject_cast<PasteableView*>(window.controlsMasterView().masterControlView()->centerView());
    ASSERT_NE(centre, nullptr);
    // Time moves only by advance(), so the length of a hold is exact and the test does not wait.
    ManualScreenTime time;
    const Touch touch = Touch::at(centre, QPointF(300, 40));
    centre->touchesBegan({touch});
    time.advance(0.7);
    centre->touchesEnded({touch});
    // Runs well past the moment the menu would have opened, which shows that lifting the finger
    // cancels the hold and does not merely come before it.
    time.advance(1.0);
    EXPECT_TRUE(shown().isEmpty()) << "lifting at 0.7 s shows no menu";

    // The last argument is the tap count.
    centre->touchesBegan({Touch::at(centre, QPointF(300, 40), 2)});
    EXPECT_FALSE(centre->isTouched()) << "a double tap starts no watch";
    centre->touchesBegan({touch});
    // The hold time lies between the 0.7 s that failed above and these 0.8 s.
    time.advance(0.8);
    EXPECT_EQ(shown(), QStringList{"Paste"});
    EXPECT_EQ(window.controlsMasterView().pasteType(), MasterEditMenu::TracksArea);
}

TEST_F(MasterEditMenuTest, AHeldListRowOffersCopyButNeverCut)
{
    pasteboard.setData(PasteboardType::Track, QByteArray("x"));
    console.mixer().trackList->showListView();
    ManualScreenTime time;
    struct Case {
        int row;
        TrackItem item;
        QLatin1String copiedType;
    };
    // The first case copies a track, so a Track is still on the pasteboard when the group row is
    // held. That is why Paste is offered in both cases.
    for (const Case& each : {Case{0, a, PasteboardType::Track}, Case{1, g, PasteboardType::TrackGroup}}) {
        OutputItemTableCell* row = console.mixer().trackList->tracksTableView()->cellForRow(each.row);
        ASSERT_NE(row, nullptr);
        row->touchesBegan({Touch::at(row, QPointF(100, 20))});
        time.advance(0.8);
        EXPECT_EQ(shown(), (QStringList{"Copy", "Paste"})) << each.row;
        // The hold stores the row's item for the menu, and Copy then takes its data type from it:
        // a track for row 0, a group for row 1.
        EXPECT_EQ(window.controlsMasterView().currentSelectedItemForEdit(), each.item);
        EXPECT_EQ(window.controlsMasterView().pasteType(), MasterEditMenu::TracksArea);
        choose("Copy");
        EXPECT_TRUE(pasteboard.containsType(each.copiedType)) << each.row;
        row->touchesEnded({Touch::at(row, QPointF(100, 20))});
    }
}

TEST_F(MasterEditMenuTest, AHoldOnACueAreaViewOffersPasteOfACue)
{
    pasteboard.setData(PasteboardType::Cue, QByteArray("x"));
    // A track is left selected on purpose. The hold has to clear it, or Copy would have an item to
    // act on in the cue area.
    window.controlsMasterView().setCurrentSelectedItemForEdit(a);
    QWidget* bottom = window.controlsMasterView().masterControlView()->bottomView();
    // The hold arrives as a post with the two coordinates followed by the view that was held.
    NotificationCenter::defaultCenter().post(MasterEditMenu::kLaunchMenuFromCuesViewNotification,
        QVariantList{10.0f, 10.0f, QVariant::fromValue<QObject*>(bottom)});
    EXPECT_EQ(shown(), QStringList{"Paste"});
    EXPECT_EQ(window.controlsMasterView().pasteType(), MasterEditMenu::CueArea);
    EXPECT_EQ(window.controlsMasterView().currentSelectedItemForEdit(), nullptr);
}
} // namespace
