/*
 * Drives the show's clipboard through a controller with mock screens and an in-memory pasteboard,
 * and checks copying, pasting, cutting, the menu rules and the merging of cues from pasted stacks.
 * A copy archives the item the main window reports; a paste reads the archive back as a new
 * object, adds it to the show, tells the screens and posts an output change. Adding or removing
 * tracks must also keep recorded cues in step: they hold a level per channel, a status per track,
 * and colour entries keyed by the track's place in the flattened list.
 */
#include "ItemNames.h"
#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "core/MemoryPasteboard.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

using namespace ShowFixtures;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::ReturnPointee;
using Action = ShowClipboard::Action;
using Sender = ShowClipboard::Sender;
using TrackTable = MainWindowScreen::TrackTable;

namespace {

class ShowClipboardTest : public ControllerTest {
protected:
    ShowClipboardTest()
    {
        controller->clipboard().setPasteboard(&pasteboard);
        controller->registerScreens({mixer, cuePages, &mainWindow});
        // ReturnPointee reads the field at each call, so a test can assign selected later and the
        // window reports the new item. Return(selected) would keep the empty item of this moment.
        ON_CALL(mainWindow, currentSelectedItemForEdit()).WillByDefault(ReturnPointee(&selected));
        // A fixed page count, whatever the number of cues. It is why tests expect
        // setCuePageControlNumberOfPages(3) even with one or two cues in the show.
        ON_CALL(cuePages, numberOfTotalPages()).WillByDefault(Return(3));
    }

    // The item is taken from the window's selection and needn't be part of the show, which lets
    // tests copy tracks they never added.
    void copyItem(const TrackItem& item)
    {
        selected = item;
        controller->clipboard().copy();
    }

    template <class T> static std::shared_ptr<T> named(std::shared_ptr<T> item, const QString& name)
    {
        item->setName(name);
        return item;
    }

    // The archive of the item under another name: equal archives, equal fields.
    template <class T> static QByteArray archiveNamed(const std::shared_ptr<T>& item, const QString& name)
    {
        // The item is renamed only while it is archived and gets its own name back, so later name
        // checks on the same object still hold.
        const auto ownName = item->name();
        item->setName(name);
        const QByteArray archive = KeyedArchiver::archivedData(item);
        item->setName(ownName);
        return archive;
    }

    MemoryPasteboard pasteboard;
    NiceMock<MockMixer> mixer;
    NiceMock<MockCuePages> cuePages;
    NiceMock<MockMainWindow> mainWindow;
    TrackItem selected;
    // Counts the posts of the output change notification from the start of each test, so the
    // expected sizes below are running totals.
    PostRecorder outputChanges{NotificationName::OutputDataDidChange};
};

TEST_F(ShowClipboardTest, APastedTrackIsANewTrackWithTheSameFieldsAndItsOwnCueEntries)
{
    const TrackPtr a = dimmer(1), front = named(colorTrack(255), "Front");
    setTracks({a, front});
    // The recorded cue has entries for both tracks before the paste, so the checks below show
    // whether the paste extends them.
    const CuePtr recorded = addRecordedCue("Cue 1");
    // A frozen cue in the same show is the counterpart: pasting a track must not add levels to it.
    const CuePtr frozen = cue("Frozen", QTXOstrellaCue::Frozen);
    show().cueScenes.push_back(frozen);
    copyItem(front);

    // New tracks go to the end of the list. Two are there already, so the first paste fills row 2
    // and the second row 3.
    EXPECT_CALL(mainWindow, insertTrackTableRow(TrackTable::TracksAndGroups, 2));
    EXPECT_CALL(mainWindow, insertTrackTableRow(TrackTable::TracksAndGroups, 3));
    EXPECT_CALL(mixer, addItem(_, true)).Times(2);
    controller->clipboard().paste();
    ASSERT_EQ(show().trackItems.size(), 3u);
    const auto pasted = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(show().trackItems[2]);
    ASSERT_TRUE(pasted);
    EXPECT_NE(pasted, front);
    EXPECT_EQ(pasted->name(), "Front copy");
    // The pasted track carries a new name, so it is archived under the old one. Equal bytes then
    // mean that nothing but the name differs.
    EXPECT_EQ(archiveNamed(pasted, "Front"), KeyedArchiver::archivedData(front));
    EXPECT_NE(pasted->channels(), front->channels());
    // The dimmer gives 1, the original colour track 255 and its copy 255. The colour keys are
    // track positions 1 and 2; the dimmer at 0 has none.
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 255, 255}));
    EXPECT_EQ(statuses(recorded), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"1", 1.0f}, {"2", 1.0f}}));
    EXPECT_TRUE(levels(frozen).empty());
    EXPECT_EQ(outputChanges.posts.size(), 1u);

    // Pasting leaves the pasteboard as it was, so a second paste works without a new copy. It
    // builds another object and again adds " copy" to the archived name, which is why two tracks
    // end up with the same name.
    controller->clipboard().paste();
    ASSERT_EQ(show().trackItems.size(), 4u);
    EXPECT_NE(show().trackItems[3], pasted);
    EXPECT_EQ(namesOf(show().flattenedTracks()), (QStringList{"Item", "Front", "Front copy", "Front copy"}));
}

TEST_F(ShowClipboardTest, ATrackPastedWhileAGroupIsShownJoinsThatGroup)
{
    const GroupPtr shown = group({dimmer(3)});
    setTracks({shown, colorTrack(255)});
    const CuePtr recorded = addRecordedCue("Cue 1");
    // The shown group decides where a pasted track goes: into its track list and the group's
    // table, while the show's top-level list keeps its two items.
    selection().currentSelectedGroup = shown;
    copyItem(named(dimmer(9), "Side"));

    EXPECT_CALL(mainWindow, insertTrackTableRow(TrackTable::GroupTracks, 1));
    EXPECT_CALL(mixer, addItemForGroup(_, shown, true));
    controller->clipboard().paste();
    EXPECT_EQ(show().trackItems.size(), 2u);
    EXPECT_EQ(namesOf(*shown->tracks()), (QStringList{"Item", "Side copy"}));
    // The new track lands between the group's dimmer and the colour track, so its level 9 is
    // inserted in the middle, not appended. The colour track moves from position 1 to 2, and its
    // colour key must move with it.
    EXPECT_EQ(levels(recorded), (std::vector<float>{3, 9, 255}));
    EXPECT_EQ(statuses(recorded), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"2", 1.0f}}));
}

TEST_F(ShowClipboardTest, APastedGroupBringsNewTracksWithTheirCueEntries)
{
    const TrackPtr a = dimmer(1);
    setTracks({a});
    const CuePtr recorded = addRecordedCue("Cue 1");
    const GroupPtr rig = named(group({named(xyTrack(10, 20), "X"), named(colorTrack(5), "C")}), "Rig");
    copyItem(rig);

    // The mixer gets an empty item here and is then told to reload, unlike a single track, which
    // is handed over itself. Each of these expectations allows one call, so they also fail if the
    // refused paste at the end repeats them.
    EXPECT_CALL(mixer, addItem(TrackItem(), false));
    EXPECT_CALL(mixer, reloadTracksFromVisibleRangeForced(true));
    EXPECT_CALL(mixer, regenerateLabels());
    EXPECT_CALL(mixer, setShowsGetStartedView(false));
    EXPECT_CALL(mainWindow, setEditButtonEnabled(true));
    controller->clipboard().paste();
    ASSERT_EQ(show().trackItems.size(), 2u);
    const auto pasted = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(show().trackItems[1]);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->name(), "Rig copy");
    // Only the group's own name gets " copy"; its members keep theirs, but they are new objects
    // too.
    EXPECT_EQ(namesOf(*pasted->tracks()), (QStringList{"X", "C"}));
    EXPECT_NE(pasted->tracks()->at(0), rig->tracks()->at(0));
    // The xy track brings two levels, 10 and 20, but one status, so three tracks have four levels.
    // The colour track is third in the flattened list, hence key "2".
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 10, 20, 5}));
    EXPECT_EQ(statuses(recorded), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"2", 1.0f}}));

    // While a group is shown a group is not pasted; the output is still refreshed.
    selection().currentSelectedGroup = pasted;
    controller->clipboard().paste();
    EXPECT_EQ(show().trackItems.size(), 2u);
    EXPECT_EQ(outputChanges.posts.size(), 2u);
}

TEST_F(ShowClipboardTest, APastedCueKeepsItsContentAndIsActiveAtOnce)
{
    // With automatic selection switched off, the pasted cue must still become active and selected,
    // so the paste can't depend on that setting.
    UserDefaults::standard().setBool(SettingsKey::AutoSelectNewCues, false);
    setTracks({dimmer(40, 2), colorTrack(255)});
    const CuePtr look = addRecordedCue("Look");
    copyItem(look);

    EXPECT_CALL(cuePages, addItem(_)).Times(2);
    EXPECT_CALL(mainWindow, setCuePageControlNumberOfPages(3)).Times(2);
    controller->clipboard().paste();
    ASSERT_EQ(show().cueScenes.size(), 2u);
    const CuePtr pasted = show().cueScenes[1];
    EXPECT_NE(pasted, look);
    EXPECT_EQ(pasted->name(), "Look copy");
    EXPECT_TRUE(pasted->isActive());
    EXPECT_EQ(selection().selectedCue, pasted);
    EXPECT_EQ(pasted->cueType(), QTXOstrellaCue::FromTracks);
    // Content is compared with the source cue instead of fixed numbers, so the check holds for
    // whatever the recording produced.
    EXPECT_EQ(pasted->dmxdata(), look->dmxdata());
    EXPECT_EQ(levels(pasted), levels(look));
    EXPECT_EQ(statuses(pasted), statuses(look));
    EXPECT_EQ(colorKeys(pasted), colorKeys(look));

    // A cue of the same name is added beside it, never in its place.
    controller->clipboard().paste();
    EXPECT_EQ(namesOf(show().cueScenes), (QStringList{"Look", "Look copy", "Look copy"}));
    EXPECT_NE(show().cueScenes[2], pasted);
    // The selection moves on to the newest copy with each paste.
    EXPECT_EQ(selection().selectedCue, show().cueScenes[2]);
}

TEST_F(ShowClipboardTest, DataThatIsNotAnItemOfItsTypePastesNothing)
{
    const GroupPtr members = group({dimmer(2)});
    setTracks({dimmer(1), members});
    const CuePtr recorded = addRecordedCue("Cue 1");
    const QByteArray cueArchive = KeyedArchiver::archivedData(recorded);
    // The rows cover bytes that are no archive, empty data, an archive cut in half, valid archives
    // of the wrong class, and a cue stack under its own type, which this paste doesn't take
    // either.
    const struct {
        QLatin1String type;
        QByteArray data;
    } cases[] = {
        {PasteboardType::Track, "not an archive"},
        {PasteboardType::Track, {}},
        {PasteboardType::Track, cueArchive},
        {PasteboardType::TrackGroup, KeyedArchiver::archivedData(dimmer(3))},
        {PasteboardType::Cue, KeyedArchiver::archivedData(members)},
        {PasteboardType::Cue, cueArchive.left(cueArchive.size() / 2)},
        {PasteboardType::Cue, KeyedArchiver::archivedData(std::make_shared<QTXOstrellaCueStack>())},
        {PasteboardType::CueStack, KeyedArchiver::archivedData(std::make_shared<QTXOstrellaCueStack>())},
    };
    // The list comparisons are by object identity, so they catch added, removed or replaced items
    // but not changes inside them. That is why the group's size and the cue's levels are checked
    // separately.
    const TrackItemList items = show().trackItems;
    const CueList cues = show().cueScenes;
    const std::vector<float> cueLevels = levels(recorded);
    size_t expectedOutputChanges = 0;
    for (const auto& [type, data] : cases) {
        SCOPED_TRACE(QString("%1 with %2 bytes").arg(type).arg(data.size()).toStdString());
        pasteboard.setData(type, data);
        controller->clipboard().paste();
        EXPECT_EQ(show().trackItems, items);
        EXPECT_EQ(members->tracks()->size(), 1u);
        EXPECT_EQ(show().cueScenes, cues);
        EXPECT_EQ(levels(recorded), cueLevels);
        // A paste that adds nothing still posts one output change, so the total grows by one per
        // row.
        EXPECT_EQ(outputChanges.posts.size(), ++expectedOutputChanges);
    }
}

TEST_F(ShowClipboardTest, CopyWritesTheSelectedItemUnderTheTypeOfItsKind)
{
    // The cue comes last on purpose for the second loop, which checks that its type is still on
    // the pasteboard after copies that must write nothing.
    const struct {
        TrackItem item;
        QLatin1String type;
    } cases[] = {
        {dimmer(1), PasteboardType::Track},
        {group({dimmer(2)}), PasteboardType::TrackGroup},
        {cue("Look"), PasteboardType::Cue},
    };
    for (const auto& [item, type] : cases) {
        SCOPED_TRACE(QString(type).toStdString());
        copyItem(item);
        EXPECT_EQ(pasteboard.data(type), KeyedArchiver::archivedData(item));
    }
    // No item, or an item of another kind, leaves the pasteboard as it was.
    for (const TrackItem& other : {TrackItem(), TrackItem(std::make_shared<KVDMXChannel>(1, 0, 0))}) {
        copyItem(other);
        EXPECT_TRUE(pasteboard.containsType(PasteboardType::Cue));
    }
}

TEST_F(ShowClipboardTest, CuttingATrackRemovesItOnlyForTheControlView)
{
    const TrackPtr a = dimmer(1), p = xyTrack(20, 80), c = colorTrack(255);
    setTracks({a, p, c});
    const CuePtr recorded = addRecordedCue("Cue 1");
    selected = p;

    // The sender matters for tracks: a cut from elsewhere leaves all three in place, and the same
    // cut from the control view removes the selected one.
    controller->clipboard().cut(Sender::Other);
    EXPECT_EQ(show().trackItems.size(), 3u);
    controller->clipboard().cut(Sender::ControlsMasterView);
    EXPECT_EQ(show().trackItems, (TrackItemList{a, c}));
    // The xy track's levels 20 and 80 are both gone, leaving 1 and 255. The colour track moves up
    // from position 2 to 1, and so does its key.
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 255}));
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"1", 1.0f}}));
    // The cut track stays recorded as the item for editing, and nothing is written to the
    // pasteboard, so a cut can't be undone by pasting.
    EXPECT_EQ(selection().currentSelectedItemForEdit, p);
    EXPECT_FALSE(pasteboard.containsType(PasteboardType::Track));
}

TEST_F(ShowClipboardTest, CuttingAGroupRemovesItsTracksAndExactlyTheirEntries)
{
    const TrackPtr a = dimmer(1), c = colorTrack(255);
    const GroupPtr g = group({xyTrack(10, 20), colorTrack(7, kBlue)});
    setTracks({a, g, c});
    const CuePtr recorded = addRecordedCue("Cue 1");
    // The mark is on the last track, outside the group. If the wrong statuses were removed, it
    // would be lost or end up in another place.
    recorded->trackStatuses()->back() = QTXOstrellaCue::Soloed;
    selected = g;

    // While a group is shown, the cut must leave it alone even from the control view. The same
    // call succeeds once no group is shown.
    selection().currentSelectedGroup = g;
    controller->clipboard().cut(Sender::ControlsMasterView);
    EXPECT_EQ(show().trackItems.size(), 3u);

    selection().currentSelectedGroup = nullptr;
    EXPECT_CALL(mixer, setItems(_));
    EXPECT_CALL(mainWindow, deleteTrackTableRow(TrackTable::TracksAndGroups, 1));
    controller->clipboard().cut(Sender::ControlsMasterView);
    EXPECT_EQ(show().trackItems, (TrackItemList{a, c}));
    // Before the cut the levels are 1, 10, 20, 7 and 255. The group's three channels go, and the
    // last track moves from position 3 to 1, which its status and colour key must follow.
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 255}));
    EXPECT_EQ(statuses(recorded), (std::vector<int>{0, QTXOstrellaCue::Soloed}));
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"1", 1.0f}}));
}

TEST_F(ShowClipboardTest, CuttingCuesClearsTheirMarksAndEmptiesTheShowStepByStep)
{
    const CuePtr editable = cue("Editable"), other = cue("Other");
    show().cueScenes = {editable, other};
    show().lastSelectedEditableCue = editable;
    selection().selectedCue = editable;

    selected = editable;
    // This cue is both the selected and the last editable one, so both marks must be cleared on
    // the pages and in the show. Another cue remains, so the cover flow button stays enabled.
    EXPECT_CALL(mixer, setShowsLockedView(false));
    EXPECT_CALL(cuePages, setSelectedCue(CuePtr()));
    EXPECT_CALL(cuePages, setLastSelectedEditableCue(CuePtr()));
    EXPECT_CALL(cuePages, deleteItem(editable, true));
    EXPECT_CALL(mainWindow, setCoverFlowButtonEnabled(true));
    controller->clipboard().cut(Sender::ControlsMasterView);
    EXPECT_EQ(show().cueScenes, (CueList{other}));
    EXPECT_FALSE(show().lastSelectedEditableCue);
    EXPECT_FALSE(selection().selectedCue);
    ::testing::Mock::VerifyAndClearExpectations(&mainWindow);
    ::testing::Mock::VerifyAndClearExpectations(&cuePages);
    ::testing::Mock::VerifyAndClearExpectations(&mixer);

    // Clearing the expectations above keeps the first cut's rules from matching calls of the
    // second. The ON_CALL defaults survive it, so the window still reports selected.
    selection().selectedCue = other;
    selected = other;
    EXPECT_CALL(cuePages, setSelectedCue(CuePtr()));
    // The last editable cue was already cleared by the first cut, so the pages mustn't be told
    // again.
    EXPECT_CALL(cuePages, setLastSelectedEditableCue(_)).Times(0);
    EXPECT_CALL(cuePages, deleteItem(other, true));
    // Removing the last cue leaves an empty show: the first page is loaded, the edit and cover
    // flow buttons are disabled, and the get-started view appears.
    EXPECT_CALL(cuePages, loadScrollViewWithPage(0));
    EXPECT_CALL(mainWindow, setEditButtonEnabled(false));
    EXPECT_CALL(mainWindow, setCoverFlowButtonEnabled(false));
    EXPECT_CALL(mixer, setShowsGetStartedView(true));
    // Unlike a track, a cue is removed whichever of the two senders asks.
    controller->clipboard().cut(Sender::Other);
    EXPECT_TRUE(show().cueScenes.empty());
    EXPECT_FALSE(selection().selectedCue);
    EXPECT_EQ(outputChanges.posts.size(), 2u);
}

TEST_F(ShowClipboardTest, TheMenuOffersWhatTheOutputTypeAndThePasteboardAllow)
{
    // With output type 0 the pasteboard must hold a track or a group, and a group is refused while
    // another is shown; with type 1 it must hold a cue. For type 0, a shown group also makes Copy
    // available without a selected item but blocks Cut. For type 1, the shown group has no such
    // effect.
    const struct {
        Action action;
        bool groupShown;
        int outputType;
        QLatin1String held;
        bool itemSelected;
        bool offered;
    } cases[] = {
        {Action::Paste, true, 0, PasteboardType::Track, false, true},
        {Action::Paste, true, 0, PasteboardType::TrackGroup, false, false},
        {Action::Paste, false, 0, PasteboardType::TrackGroup, false, true},
        {Action::Paste, false, 0, PasteboardType::Cue, false, false},
        {Action::Paste, true, 1, PasteboardType::Cue, false, true},
        {Action::Paste, false, 1, PasteboardType::Track, false, false},
        {Action::Paste, false, 2, PasteboardType::Cue, false, false},
        {Action::Copy, true, 0, PasteboardType::Cue, false, true},
        {Action::Cut, true, 0, PasteboardType::Cue, true, false},
        {Action::Cut, false, 0, PasteboardType::Cue, true, true},
        {Action::Copy, false, 0, PasteboardType::Cue, false, false},
        {Action::Cut, true, 1, PasteboardType::Cue, true, true},
        {Action::Copy, true, 1, PasteboardType::Cue, false, false},
    };
    const GroupPtr shown = group({});
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("action %1, group %2, output type %3, %4, item %5")
                         .arg(int(c.action))
                         .arg(int(c.groupShown))
                         .arg(c.outputType)
                         .arg(c.held)
                         .arg(int(c.itemSelected))
                         .toStdString());
        selection().currentSelectedGroup = c.groupShown ? shown : nullptr;
        controller->engine().state().outputType = c.outputType;
        // These bytes are no archive, so the offer must depend on the type alone. Rows also rely
        // on setData replacing earlier contents: the second expects a refusal right after the
        // first held a track.
        pasteboard.setData(c.held, "data");
        // The menu check reads the selection itself, so the item is set here and not through the
        // window's selected field.
        selection().currentSelectedItemForEdit = c.itemSelected ? TrackItem(dimmer(1)) : nullptr;
        EXPECT_EQ(controller->clipboard().canPerformAction(c.action), c.offered);
    }
}

TEST_F(ShowClipboardTest, CuesOfPastedStacksJoinTheCueListOnce)
{
    const CuePtr existing = cue("Existing"), brought = cue("Brought");
    show().cueScenes = {existing};
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    // The stack mixes a new cue listed twice, an item without a cue, and a cue the show already
    // has. Only the new one may be added, and only once.
    auto withoutCue = std::make_shared<QTXOstrellaCueStackItem>(nullptr);
    *stack->cues() = {std::make_shared<QTXOstrellaCueStackItem>(brought), withoutCue,
        std::make_shared<QTXOstrellaCueStackItem>(brought), std::make_shared<QTXOstrellaCueStackItem>(existing)};

    EXPECT_CALL(cuePages, addItem(brought));
    // Three posts follow and three page updates are expected in total, although only two cues are
    // new.
    EXPECT_CALL(mainWindow, setCuePageControlNumberOfPages(3)).Times(3);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::AddNewCuesFromPastedStack, StackPtr(stack));
    EXPECT_EQ(show().cueScenes, (CueList{existing, brought}));
    // The new cue is renamed in place, once despite its two entries, and the stack still refers to
    // the same object. The cue that was already listed keeps its name.
    EXPECT_EQ(namesOf(show().cueScenes), (QStringList{"Existing", "Brought copy"}));
    EXPECT_EQ(stack->cues()->at(0)->cue(), brought);

    const CuePtr single = cue("Single");
    EXPECT_CALL(cuePages, addItem(single));
    // A cue that arrives by itself joins under its own name, without " copy". The null post after
    // it must leave the list unchanged.
    center.post(NotificationName::AddNewCuesFromPastedCue, std::make_shared<QTXOstrellaCueStackItem>(single));
    center.post(NotificationName::AddNewCuesFromPastedCue, nullptr);
    EXPECT_EQ(namesOf(show().cueScenes), (QStringList{"Existing", "Brought copy", "Single"}));
}

} // namespace
