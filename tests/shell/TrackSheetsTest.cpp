/*
 * Taps rows on a fake alert presenter and checks what each answer does to the show. The fixture
 * starts with one plain track, one group holding a track, and a cue recorded from both. A tap can
 * put up a follow-up sheet, so the sheet to answer is looked up again after each tap. Sheets built
 * by the tests reach the same code by naming the track sheets as their delegate.
 */
#include "shell/TrackSheets.h"

#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "shell/Console.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"

// The track list's sheets: the track types and their follow-ups, a new group, and the
// answers to an "Add Cue" sheet.
using namespace ShowFixtures;

namespace {
class TrackSheetsTest : public ControllerTest {
protected:
    InstantAnimations instantAnimations_;

    TrackSheetsTest()
    {
        // The tracks must be in the show before the cue is recorded, because the cue takes its
        // levels from them: 1 for a and 10 for x.
        setTracks({a, g});
        recorded = addRecordedCue("Cue 1");
        console.attach(*controller);
    }

    TrackSheets& sheets() { return *console.joins().trackSheets.get(); }
    QStringList rowsOf(const ActionSheet* sheet) const
    {
        // Cancel counts as a button too, so it ends the list.
        QStringList rows;
        for (int i = 0; i < sheet->numberOfButtons(); ++i)
            rows << sheet->buttonTitleAtIndex(i);
        return rows;
    }
    // Answers the sheet shown last with a row, then any follow-up with another.
    void choose(std::initializer_list<int> rows)
    {
        // lastSheet() is read on each pass because the tap before may have shown a new sheet.
        for (int row : rows)
            FakeAlertPresenter::tap(alerts.lastSheet(), row);
    }
    TrackPtr lastTopLevelTrack() const
    {
        // The cast gives null when the last item is a group. The list must not be empty.
        return std::dynamic_pointer_cast<QTXOstrellaOutTrack>(controller->show().trackItems.back());
    }

    FakeAlertPresenter alerts;
    // x stands before g because members are built in declaration order and g takes x.
    TrackPtr a = dimmer(1), x = dimmer(10);
    GroupPtr g = group({x});
    CuePtr recorded;
    Console console;
};

TEST_F(TrackSheetsTest, EachTrackTypeComesFromItsSheet)
{
    struct Case {
        std::vector<int> rows;
        int fixtureType;
        int colorModeType;
    };
    // Rows are tapped in turn: {1, 0} picks Color Changer, then RGB for mode 0, while {1, 1} ends
    // on CMY for mode 1.
    const Case cases[] = {
        {{0}, QTXOstrellaOutTrack::Intensity, 0},
        {{1, 0}, QTXOstrellaOutTrack::ColorChanger, 0},
        {{1, 1}, QTXOstrellaOutTrack::ColorChanger, 1},
        {{2, 0}, QTXOstrellaOutTrack::XY8Bit, 0},
        {{2, 1}, QTXOstrellaOutTrack::XY16Bit, 0},
    };
    for (const Case& each : cases) {
        // Tracks pile up from case to case, so the total is read anew for each one.
        const int tracksBefore = show().totalNumberOfTracks();
        sheets().addListAction();
        for (int row : each.rows)
            FakeAlertPresenter::tap(alerts.lastSheet(), row);
        ASSERT_EQ(show().totalNumberOfTracks(), tracksBefore + 1) << each.rows.size();
        const TrackPtr added = lastTopLevelTrack();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->fixtureType(), each.fixtureType);
        // An unset colour mode reads as 0, so a 0 in the table accepts both.
        EXPECT_EQ(added->colorModeType().value_or(0), each.colorModeType);
        EXPECT_EQ(added->name(), QStringLiteral("Track %1").arg(tracksBefore + 1)) << "numbered among all tracks";
    }
    // The first case shows one sheet and the others two each, so index 2 is the follow-up of {1,
    // 0} and index 6 that of {2, 0}.
    EXPECT_EQ(rowsOf(alerts.sheetsShown()[2].sheet.get()), (QStringList{"RGB", "CMY", "Cancel"}));
    EXPECT_EQ(rowsOf(alerts.sheetsShown()[6].sheet.get()), (QStringList{"Coarse", "Fine", "Cancel"}));
}

TEST_F(TrackSheetsTest, CancelAndUnknownSheetsChangeNothing)
{
    sheets().addListAction();
    EXPECT_EQ(
        rowsOf(alerts.lastSheet()), (QStringList{"Custom Layout", "Color Changer", "XY Control", "Group", "Cancel"}));
    EXPECT_EQ(alerts.lastSheet()->style(), ActionSheet::Style::BlackTranslucent);
    // Row 4 is Cancel, after the four choices.
    choose({4});
    auto other = ActionSheet::create(QStringLiteral("Something else"), &sheets(), "Cancel", {}, {"A"});
    other->showInView(nullptr);
    // Row 0 would add a track on the sheet above, so the unchanged list shows that the row number
    // alone does not decide.
    FakeAlertPresenter::tap(other.get(), 0);
    EXPECT_EQ(show().trackItems, (TrackItemList{a, g}));
    EXPECT_EQ(alerts.sheetsShown().size(), 2u);
}

TEST_F(TrackSheetsTest, ANewGroupOpensAndAGroupGetsTracksWithTheCuesKeptInStep)
{
    sheets().addListAction();
    choose({3});
    EXPECT_EQ(alerts.lastSheet()->title(), QStringLiteral("Group"));
    choose({0});
    ASSERT_EQ(show().trackItems.size(), 3u);
    const auto added = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(show().trackItems.back());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->name(), QStringLiteral("Group 2"));
    EXPECT_EQ(selection().currentSelectedGroup, added);

    // The group just added is still the selected one; selecting g sends the next track there.
    selection().currentSelectedGroup = g;
    sheets().addListAction();
    EXPECT_EQ(rowsOf(alerts.lastSheet()), (QStringList{"Custom Layout", "Color Changer", "XY Control", "Cancel"}))
        << "no group inside a group";
    choose({0});
    ASSERT_EQ(g->tracks()->size(), 2u);
    // One level each for a, x and the new track; the empty Group 2 adds none.
    EXPECT_EQ(levels(recorded).size(), 3u);
    EXPECT_EQ(levels(recorded)[0], 1.0f) << "the tracks before keep their levels";
    EXPECT_EQ(levels(recorded)[1], 10.0f);
}

TEST_F(TrackSheetsTest, AnAddCueSheetRecordsFromTheTracksOrTheInput)
{
    PostRecorder fromInput(NotificationName::BuildCueSceneFromInput);
    auto answer = [this](QStringList rows, int row) {
        auto sheet = ActionSheet::create(QStringLiteral("Add Cue"), &sheets(), "Cancel", {}, rows);
        sheet->showInView(nullptr);
        FakeAlertPresenter::tap(sheet.get(), row);
    };
    answer({"Tracks", "Input"}, 0);
    // Cue 1 from the fixture and the one just recorded.
    EXPECT_EQ(show().cueScenes.size(), 2u);
    answer({"Tracks", "Input"}, 1);
    EXPECT_EQ(fromInput.posts.size(), 1u);
    answer({"Tracks", "Input", "More"}, 1);
    EXPECT_EQ(fromInput.posts.size(), 1u) << "the input row is the second of exactly two";
    setTracks({});
    // With Input as the sole row, row 0 means the input, not the tracks.
    answer({"Input"}, 0);
    EXPECT_EQ(fromInput.posts.size(), 2u);
}
} // namespace
