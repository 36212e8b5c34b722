/*
 * Checks how a MixerView lays out tracks and groups as columns one kColumnWidth apart, and which
 * of those columns are live at a given scroll position. A test fills items, hands it over with
 * setItems, then scrolls, edits, deletes or switches the group and compares the live columns with
 * the expected ones. The tests of animated removal turn durations back on and move the clock by
 * hand.
 */
#include "mixer/MixerView.h"

#include "MixerFixtures.h"
#include "MixerViewTestAccess.h"
#include "mixer/MixerColorSwatchView.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerLabel.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "show/NotificationNames.h"
#include "widgets/QTXFadeImageTest.h"
#include "widgets/QTXFader.h"
#include "widgets/QTXScrollView.h"

#include <map>
#include <memory>

namespace {
constexpr int W = MixerView::kColumnWidth;
// Six columns wide, as in portrait.
const QRect kMixerFrame(0, 0, 6 * W, 464);

class MixerViewTest : public ZeroDurationTest {
protected:
    void SetUp() override
    {
        ZeroDurationTest::SetUp();
        // ColumnsShowTheirTracks switches this shared setting off, so it is set again before each
        // test and the order of the run does not matter.
        setShowsRawValues(true);
    }

    void scrollTo(int x) { access.contentView()->setContentOffset(QPoint(x, 0)); }

    // Column x → the name of the track it shows.
    std::map<int, QString> liveColumns() const
    {
        // Keyed by x, the map compares the same whatever order detailViews() has, and two columns
        // at one x would leave an entry missing.
        std::map<int, QString> columns;
        for (MixerDetailView* column : mixer.detailViews())
            columns[column->x()] = column->representedItem()->name().value_or(QString());
        return columns;
    }

    MixerDetailView* columnOf(const TrackPtr& track) const
    {
        for (MixerDetailView* column : mixer.detailViews()) {
            if (column->representedItem() == track)
                return column;
        }
        // A track outside the live range, or of a type without a column, gives null, so a caller
        // must know the track is live before it uses the result.
        return nullptr;
    }

    // Members are destroyed in reverse order: the access object goes first, then the mixer, and
    // the list handed to the mixer goes last.
    TrackItemList items;
    MixerView mixer{kMixerFrame};
    const MixerViewTestAccess access{mixer};
};

TEST_F(MixerViewTest, EmptyMixerShowsNoTracksCentred)
{
    mixer.setItems(items);
    ASSERT_NE(access.noTracksLabel(), nullptr);
    EXPECT_EQ(access.noTracksLabel()->text(), "No Tracks");
    // Centred in the 768 by 464 frame: (768 - 130) / 2 = 319 and (464 - 36) / 2 = 214.
    EXPECT_EQ(access.noTracksLabel()->geometry(), QRect(319, 214, 130, 36));
    EXPECT_EQ(access.noTracksLabel()->parentWidget(), &mixer) << "it does not scroll";
    ASSERT_NE(access.startNoteView(), nullptr);
    EXPECT_EQ(access.startNoteView()->x(), kMixerFrame.width() - access.startNoteView()->width() - 270);
    EXPECT_TRUE(mixer.detailViews().empty());
    EXPECT_EQ(access.contentView()->contentSize().width(), kMixerFrame.width());

    items.push_back(makeTrack("One"));
    mixer.setItems(items);
    EXPECT_EQ(access.noTracksLabel(), nullptr);
    EXPECT_EQ(access.startNoteView(), nullptr);
    EXPECT_FALSE(access.showsGetStartedView());
    EXPECT_EQ(liveColumns(), (std::map<int, QString>{{0, "One"}}));
}

TEST_F(MixerViewTest, LiveColumnsFollowTheScrollPosition)
{
    const int n = 20;
    for (const TrackPtr& track : makeTracks(n))
        items.push_back(track);
    mixer.setItems(items);
    EXPECT_EQ(access.contentView()->contentSize().width(), n * W);

    // The index is the offset rounded to the nearest column of 128: 63 is less than half a column
    // and gives 0, 65 is more and gives 1. It stops at n - 6 = 14, where the last six columns fill
    // the frame, so an offset of n columns gives 14 too.
    const struct {
        int offset;
        int currentIndex;
    } cases[] = {{0, 0}, {63, 0}, {65, 1}, {5 * W, 5}, {(n - 6) * W, n - 6}, {n * W, n - 6}};
    for (const auto& c : cases) {
        scrollTo(c.offset);
        EXPECT_EQ(access.currentIndex(), c.currentIndex) << c.offset;
        std::map<int, QString> expected;
        // Three columns before the current one and nine after it are live, cut off at the ends of
        // the list. Index 0 gives 0 to 9, index 5 gives 2 to 14, and index 14 gives 11 to 19.
        for (int i = std::max(0, c.currentIndex - 3); i <= std::min(n - 1, c.currentIndex + 9); ++i)
            expected[i * W] = "T" + QString::number(i);
        EXPECT_EQ(liveColumns(), expected) << c.offset;
        // Three before, the current one and nine after make 13. Counting the child widgets also
        // catches a column that left detailViews() but stayed in the view.
        EXPECT_LE(
            access.contentView()->contentView()->findChildren<MixerDetailView*>(Qt::FindDirectChildrenOnly).size(), 13);
    }
}

TEST_F(MixerViewTest, FixtureTypeChoosesTheColumnKind)
{
    const struct {
        int fixtureType;
        int controlType; // -1: no column, the slot stays blank
    } cases[] = {{1, 0}, {2, 1}, {4, 2}, {5, 2}, {7, 3}, {3, -1}};
    for (const auto& c : cases)
        items.push_back(makeTrack("F" + QString::number(c.fixtureType), c.fixtureType));
    mixer.setItems(items);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // All six items lie inside the live range at offset 0, so a null column means that the
        // type has none, not that it is out of reach.
        MixerDetailView* column = columnOf(std::static_pointer_cast<QTXOstrellaOutTrack>(items[i]));
        if (cases[i].controlType < 0) {
            EXPECT_EQ(column, nullptr);
            continue;
        }
        ASSERT_NE(column, nullptr) << cases[i].fixtureType;
        EXPECT_EQ(column->mixerControlType(), cases[i].controlType);
        EXPECT_EQ(column->x(), int(i) * W);
        EXPECT_EQ(column->delegate(), &mixer);
    }
}

TEST_F(MixerViewTest, ColumnsShowTheirTracks)
{
    const TrackPtr dimmer = makeTrack("Dimmer");
    dimmer->setRangeLo(200.0f);
    dimmer->setRangeHi(50.0f);
    dimmer->setPower(120.0f);
    dimmer->setIsBlackout(true);
    const TrackPtr head = makeTrack("Head", QTXOstrellaOutTrack::XY16Bit);
    head->setXroughPower(25.0f);
    const TrackPtr wash = makeTrack("Wash", QTXOstrellaOutTrack::ColorChanger);
    wash->setStartColor(Color{0.0f, 0.0f, 1.0f, 1.0f});
    wash->setPower(127.6f);
    items = {dimmer, head, wash};
    mixer.setItems(items);

    MixerDetailView* dimmerColumn = columnOf(dimmer);
    EXPECT_EQ(dimmerColumn->nameLabel()->text(), "Dimmer");
    // The low end of the range is above the high end here, and the slider runs on negated values:
    // 200 to 50 becomes -200 to -50, which keeps its minimum below its maximum, and the power 120
    // sits at -120.
    EXPECT_EQ(dimmerColumn->slider()->minimumValue(), -200.0f);
    EXPECT_EQ(dimmerColumn->slider()->maximumValue(), -50.0f);
    EXPECT_EQ(dimmerColumn->slider()->value(), -120.0f);
    EXPECT_EQ(dimmerColumn->slider()->alpha(), 0.5) << "blacked out";
    EXPECT_FALSE(dimmerColumn->isTrackEnabled());
    // X is stored as a percentage: 25 percent of 255 is 63.75, shown as 64. Y was not set; its 50
    // percent is 127.5 and shows as 128.
    EXPECT_EQ(columnOf(head)->powerLabel()->text(), "64 / 128");
    // This level is stored on the 0 to 255 scale and loses its fraction: 127.6 shows as 127, not
    // 128.
    EXPECT_EQ(columnOf(wash)->powerLabel()->text(), "127");
    EXPECT_EQ(columnOf(wash)->startColorSubView()->color(), (Color{0.0f, 0.0f, 1.0f, 1.0f}));

    setShowsRawValues(false);
    wash->setPower(255.0f);
    dimmer->setIsBlackout(false);
    // The refresh must keep the existing columns, since dimmerColumn is read again below.
    mixer.updateTrackInfo();
    EXPECT_EQ(columnOf(wash)->powerLabel()->text(), "100");
    EXPECT_EQ(columnOf(head)->powerLabel()->text(), "25 / 50");
    EXPECT_EQ(dimmerColumn->slider()->alpha(), 1.0);
    EXPECT_TRUE(dimmerColumn->isTrackEnabled());
}

TEST_F(MixerViewTest, GroupEdgesAndLabels)
{
    // A lone track, a group of three, a one-track group, a group of two, an empty group.
    const TrackList three = makeTracks(3, "A");
    const TrackList one = makeTracks(1, "B");
    const TrackList two = makeTracks(2, "C");
    items = {makeTrack("Solo"), makeGroup("Three", three), makeGroup("One", one), makeGroup("Two", two),
        makeGroup("Empty", {})};
    mixer.setItems(items);
    mixer.regenerateLabels();
    // 1 + 3 + 1 + 2 + 0 = 7: the empty group adds nothing to the count.
    EXPECT_EQ(access.completeTotalNumberOfTracks(), 7);

    // groupBreak marks a column that touches a column of another group, so it is set on both sides
    // where Three meets One and One meets Two. The loose track and the empty group cause no break.
    // A one-track group counts as start and solo but not as end; here it has groups on both sides
    // and soloBreak is set as well.
    struct Flags {
        bool grouped, start, end, solo, groupBreak, soloBreak;
    };
    const std::pair<TrackPtr, Flags> cases[] = {
        {std::static_pointer_cast<QTXOstrellaOutTrack>(items[0]), {false, false, false, false, false, false}},
        {three[0], {true, true, false, false, false, false}},
        {three[1], {true, false, false, false, false, false}},
        {three[2], {true, false, true, false, true, false}},
        {one[0], {true, true, false, true, true, true}},
        {two[0], {true, true, false, false, true, false}},
        {two[1], {true, false, true, false, false, false}},
    };
    for (const auto& [track, flags] : cases) {
        MixerDetailView* column = columnOf(track);
        ASSERT_NE(column, nullptr);
        const QString name = track->name().value_or(QString());
        EXPECT_EQ(column->isGroupType(), flags.grouped) << name.toStdString();
        if (!flags.grouped)
            continue;
        EXPECT_EQ(column->groupStart(), flags.start) << name.toStdString();
        EXPECT_EQ(column->groupEnd(), flags.end) << name.toStdString();
        EXPECT_EQ(column->groupSolo(), flags.solo) << name.toStdString();
        EXPECT_EQ(column->groupBreak(), flags.groupBreak) << name.toStdString();
        EXPECT_EQ(column->groupSoloBreak(), flags.soloBreak) << name.toStdString();
    }

    // Labels: one per group with tracks, as wide as its run; the empty group gets none.
    std::map<int, std::pair<QString, int>> labels;
    for (MixerLabel* label : access.groupLabels())
        labels[label->x()] = {label->text(), label->width()};
    EXPECT_EQ(labels,
        (std::map<int, std::pair<QString, int>>{{W, {"Three", 3 * W}}, {4 * W, {"One", W}}, {5 * W, {"Two", 2 * W}}}));
}

TEST_F(MixerViewTest, NullGroupMembersTakeNoColumn)
{
    const TrackList pair = makeTracks(2, "P");
    // Null entries before and between the tracks would shift columns and edges if they were
    // counted. With them skipped, the run is two columns wide and starts and ends on real tracks.
    const GroupPtr group = makeGroup("Pair", {nullptr, pair[0], nullptr, pair[1]});
    items = {makeTrack("Solo"), group};
    mixer.setItems(items);
    mixer.regenerateLabels();
    EXPECT_EQ(access.completeTotalNumberOfTracks(), 3);
    EXPECT_EQ(liveColumns(), (std::map<int, QString>{{0, "Solo"}, {W, "P0"}, {2 * W, "P1"}}));
    EXPECT_TRUE(columnOf(pair[0])->groupStart());
    EXPECT_TRUE(columnOf(pair[1])->groupEnd());
    ASSERT_EQ(access.groupLabels().size(), 1u);
    EXPECT_EQ(access.groupLabels().front()->x(), W);
    EXPECT_EQ(access.groupLabels().front()->width(), 2 * W);

    mixer.setCurrentGroup(group);
    EXPECT_EQ(liveColumns(), (std::map<int, QString>{{0, "P0"}, {W, "P1"}}));
}

TEST_F(MixerViewTest, LabelOffsetKeepsTheNameInView)
{
    items = {
        makeTrack("a"), makeTrack("b"), makeGroup("Three", makeTracks(3, "A")), makeGroup("One", makeTracks(1, "B"))};
    // Without these ten the content would be six columns, exactly the frame's width, and could not
    // scroll.
    for (const TrackPtr& track : makeTracks(10))
        items.push_back(track);
    mixer.setItems(items);
    mixer.regenerateLabels();
    auto labelAt = [this](int x) {
        for (MixerLabel* label : access.groupLabels()) {
            if (label->x() == x)
                return label;
        }
        return static_cast<MixerLabel*>(nullptr);
    };
    // The offset is the part of the label scrolled off to the left plus a margin of 6: 300 - 256 +
    // 6 = 50. At 200 the label's start is still in view and only the 6 remain.
    const struct {
        int offset;
        float threeOffset;
    } cases[] = {{300, 50.0f}, {200, 6.0f}};
    for (const auto& c : cases) {
        scrollTo(c.offset);
        ASSERT_NE(labelAt(256), nullptr);
        EXPECT_EQ(labelAt(256)->width(), 384);
        EXPECT_EQ(labelAt(256)->offset(), c.threeOffset) << c.offset;
        EXPECT_EQ(labelAt(640)->offset(), 6.0f) << "a one-track group's label stays put";
    }
}

TEST_F(MixerViewTest, GroupChangeKeepsTheMixerFilled)
{
    const TrackList members = makeTracks(2, "G");
    const GroupPtr group = makeGroup("Pair", members);
    for (const TrackPtr& track : makeTracks(20))
        items.push_back(track);
    items.push_back(group);
    mixer.setItems(items);
    // Fourteen columns in lies far beyond a group of two, so the switch has to pull the offset
    // back.
    scrollTo(14 * W);

    // More than eight top-level items keep the scroll position, but never past the content.
    mixer.setCurrentGroup(group);
    EXPECT_EQ(access.contentView()->contentOffset(), QPoint(0, 0));
    EXPECT_EQ(liveColumns(), (std::map<int, QString>{{0, "G0"}, {W, "G1"}}));
    EXPECT_FALSE(columnOf(members[0])->isGroupType()) << "a shown group draws no group background";

    mixer.setCurrentGroup(nullptr);
    scrollTo(5 * W);
    mixer.setCurrentGroup(makeGroup("Empty", {}));
    EXPECT_NE(access.noTracksLabel(), nullptr);
}

TEST_F(MixerViewTest, AddingScrollsToTheNewColumn)
{
    for (const TrackPtr& track : makeTracks(5))
        items.push_back(track);
    mixer.setItems(items);
    items.push_back(makeTrack("Sixth"));
    mixer.addItem(items.back(), false);
    EXPECT_EQ(access.contentView()->contentSize().width(), kMixerFrame.width());
    EXPECT_EQ(access.contentView()->contentOffset(), QPoint(0, 0));
    items.push_back(makeTrack("Seventh"));
    mixer.addItem(items.back(), true);
    // Six columns just filled the frame; the seventh makes the content 896 wide, and 896 - 768 =
    // 128 is the offset that brings it fully into view.
    EXPECT_EQ(access.contentView()->contentSize().width(), 7 * W);
    EXPECT_EQ(access.contentView()->contentOffset(), QPoint(W, 0));
    EXPECT_EQ(liveColumns().at(6 * W), "Seventh");
}

TEST_F(MixerViewTest, AnimatedDeleteSlidesAndReloadsAtTheEnd)
{
    // The fixture makes animations instant; here the removal has to take time, so that its middle
    // can be looked at.
    Animation::setDurationsZero(false);
    ManualScreenTime time;
    const TrackList tracks = makeTracks(3);
    items.assign(tracks.begin(), tracks.end());
    mixer.setItems(items);

    mixer.deleteItem(tracks[1], true);
    EXPECT_TRUE(access.isDeleting());
    // The list changes while the removal still runs, and the forced reload must leave the columns
    // alone until the animation ends.
    items.erase(items.begin() + 1);
    mixer.reloadTracksFromVisibleRangeForced(true);
    EXPECT_NE(columnOf(tracks[1]), nullptr) << "reloads wait for the removal";
    time.advance(0.4);
    EXPECT_FALSE(access.isDeleting());
    EXPECT_EQ(liveColumns(), (std::map<int, QString>{{0, "T0"}, {W, "T2"}}));
    EXPECT_EQ(columnOf(tracks[1]), nullptr);
    EXPECT_EQ(access.unusedDetailViews().size(), 3u) << "five pooled, three taken, one back";
}

TEST_F(MixerViewTest, MixerGoneBeforeTheRemovalArrives)
{
    Animation::setDurationsZero(false);
    ManualScreenTime time;
    const TrackList tracks = makeTracks(3);
    items.assign(tracks.begin(), tracks.end());
    // Counted before the second mixer exists: one owner in tracks and one in items.
    const long heldByTheTest = tracks[1].use_count();
    auto doomed = std::make_unique<MixerView>(kMixerFrame);
    doomed->setItems(items);
    doomed->deleteItem(tracks[1], true);
    ASSERT_TRUE(MixerViewTestAccess(*doomed).isDeleting());
    ASSERT_GT(tracks[1].use_count(), heldByTheTest) << "a column shows the track being removed";
    // The mixer must go before the clock moves, so that the end of the animation arrives when its
    // owner is no longer there.
    doomed.reset();
    time.advance(0.4);
    EXPECT_EQ(tracks[1].use_count(), heldByTheTest) << "the finished removal kept no column of the gone mixer";
}

TEST_F(MixerViewTest, EditModeReachesLiveAndLaterColumns)
{
    const TrackList tracks = makeTracks(12);
    items.assign(tracks.begin(), tracks.end());
    mixer.setItems(items);
    mixer.setIsInEditMode(true);
    ASSERT_FALSE(mixer.detailViews().empty());
    for (MixerDetailView* column : mixer.detailViews())
        EXPECT_FALSE(column->deleteButton()->isHidden());

    // At offset 0 the live range ends at column 9, so column 11 becomes live only through this
    // scroll and must pick up the edit mode then.
    scrollTo(6 * W);
    ASSERT_NE(columnOf(tracks[11]), nullptr);
    EXPECT_FALSE(columnOf(tracks[11])->deleteButton()->isHidden()) << "a column built later";

    mixer.setIsInEditMode(false);
    for (MixerDetailView* column : mixer.detailViews())
        EXPECT_TRUE(column->deleteButton()->isHidden());
}

TEST_F(MixerViewTest, LockedStateLocksColumnsAndOffersToUnlock)
{
    FakeAlertPresenter alerts;
    items = {makeTrack("One")};
    mixer.setItems(items);
    access.unlockSelectedCue();
    EXPECT_TRUE(alerts.alertsShown().empty()) << "nothing to unlock";

    mixer.setShowsLockedView(true);
    ASSERT_NE(access.lockView(), nullptr);
    EXPECT_EQ(access.lockView()->geometry(), QRect(0, 0, 42, 43));
    EXPECT_TRUE(mixer.detailViews().front()->isLocked());
    EXPECT_TRUE(mixer.detailViews().front()->slider()->isLocked());

    PostRecorder unlocks(NotificationName::UnlockCurrentEditableCue);
    // Each round raises an alert and taps another of its buttons; of the two taps, just one may
    // post the unlock.
    for (int button : {0, 1}) {
        emit access.lockView()->touchUpInside();
        ASSERT_NE(alerts.lastAlert(), nullptr);
        EXPECT_EQ(alerts.lastAlert()->tag(), 7145);
        EXPECT_EQ(alerts.lastAlert()->title(), "The selected cue is locked");
        FakeAlertPresenter::tap(alerts.lastAlert(), button);
    }
    EXPECT_EQ(unlocks.posts.size(), 1u) << "only OK unlocks";

    mixer.setShowsLockedView(false);
    EXPECT_EQ(access.lockView(), nullptr);
    EXPECT_FALSE(mixer.detailViews().front()->isLocked());
}

TEST_F(MixerViewTest, FrameChangesEmptyTheMixerFaderLooks)
{
    QTXFadeImageTest& store = QTXFadeImageTest::sharedFaderImage();
    const Image look(QImage(4, 4, QImage::Format_ARGB32));
    store.setNormalMixerMaxImage(look);
    store.setNormalDetailMaxImage(look);
    mixer.setFrame(kMixerFrame);
    EXPECT_FALSE(store.normalMixerMaxImage().isNull()) << "the same frame changes nothing";
    // Two columns wider, 1024 instead of 768: the new size drops the mixer's look and leaves the
    // detail view's.
    mixer.setFrame(kMixerFrame.adjusted(0, 0, 2 * W, 0));
    EXPECT_TRUE(store.normalMixerMaxImage().isNull());
    EXPECT_FALSE(store.normalDetailMaxImage().isNull());
    // The store is shared, so the look that the frame change left in place is cleared for the
    // tests that follow.
    store.setNormalDetailMaxImage(Image());
}
} // namespace
