/*
 * Drives a focus pad model with touch points and checks the axis values, the track it writes and
 * the calls its host receives. A pad is made from a track, loads its state from there and writes
 * locks, inversion and control style back to it. The control style picks the path of a touch: in
 * Norm the point itself becomes the value and the host hears of a choice, while in Scrub a touch
 * down only sets the start and later moves push the values along. The fixture's one recording host
 * serves all pads of a test, so its records pile up until they are cleared.
 */
#include "mixer/FocusPadModel.h"

#include "MixerFixtures.h"
#include "mixer/FocusControlDelegate.h"
#include "show/NotificationNames.h"

namespace {
// With a side of 290 the centre lies at 145, and a finger offset of 145 is exactly half a side,
// which keeps the expected numbers round.
constexpr double kSide = 290;

// Stands in for the screen that owns the pad and keeps what it is told, so a test can tell a Norm
// report (chosen) from a Scrub report (relative) by which record grew.
class RecordingHost : public FocusControlDelegate {
public:
    void changedDeltaX(float x, float y) override { relative.push_back({x, y}); }
    void positionChosen() override { ++chosen; }
    bool answersPositionChosenTappedOk() const override { return answersOk; }
    void positionChosenTappedOk(bool ok) override { okAnswers.push_back(ok); }

    std::vector<std::pair<float, float>> relative;
    int chosen = 0;
    // Gates the OK and Cancel reports: the pad asks answersPositionChosenTappedOk() first, and
    // with false here okAnswers has to stay empty.
    bool answersOk = false;
    std::vector<bool> okAnswers;
};

// Powers are percentages from 0 to 100. The type matters only to the raw readout, so the other
// tests leave it at 16 bit.
TrackPtr xyTrack(float x, float y, int type = FocusPadModel::kXY16BitType)
{
    TrackPtr track = makeTrack(QStringLiteral("Head"), type);
    track->setXroughPower(x);
    track->setYroughPower(y);
    return track;
}

class FocusPadModelTest : public ::testing::Test {
protected:
    // The pad is given the address of the fixture's host, which outlives the pads because they are
    // locals of the test body.
    FocusPadModel makePad(const TrackPtr& track)
    {
        FocusPadModel pad(track, QSizeF(kSide, kSide));
        pad.setDelegate(&host);
        return pad;
    }

    RecordingHost host;
};

TEST_F(FocusPadModelTest, NormTouchesClampToEdgesAndFollowInversionAndRange)
{
    // Y counts from the bottom, so the top edge gives 100. X fills its range from the smaller end,
    // whichever end is Lo: 80 to 20 still reads 20 at the left edge and 80 at the right. In
    // between it is linear, so 145 of 290 in the range 20 to 40 gives 20 + 0.5 × 20 = 30.
    const struct {
        const char* name;
        QPointF touch;
        bool invX, invY;
        float xLo, xHi;
        float x, y;
    } cases[] = {
        {"top-left corner", {0, 0}, false, false, 0, 100, 0, 100},
        {"past right and bottom", {400, 500}, false, false, 0, 100, 100, 0},
        {"past left and top", {-30, -40}, false, false, 0, 100, 0, 100},
        {"centre", {145, 145}, false, false, 0, 100, 50, 50},
        {"InvX left edge", {0, 145}, true, false, 0, 100, 100, 50},
        {"InvY top edge", {145, 0}, false, true, 0, 100, 50, 0},
        {"inverted range left", {0, 145}, false, false, 80, 20, 20, 50},
        {"inverted range right", {290, 145}, false, false, 80, 20, 80, 50},
        {"narrow range middle", {145, 145}, false, false, 20, 40, 30, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrackPtr track = xyTrack(50, 50);
        track->setXInverseEnabled(c.invX);
        track->setYInverseEnabled(c.invY);
        track->setXRangeLo(c.xLo);
        track->setXRangeHi(c.xHi);
        FocusPadModel pad = makePad(track);
        // The host is shared by all cases, so the count has to start again for the check of one
        // choice per touch to hold.
        host.chosen = 0;
        pad.touchBegan(c.touch);
        EXPECT_FLOAT_EQ(pad.xValue(), c.x);
        EXPECT_FLOAT_EQ(pad.yValue(), c.y);
        EXPECT_EQ(host.chosen, 1);
    }
}

TEST_F(FocusPadModelTest, LocksHoldTheirAxisInNormAndScrub)
{
    for (const auto lock : {FocusPadModel::kLockX, FocusPadModel::kLockY}) {
        SCOPED_TRACE(lock);
        TrackPtr track = xyTrack(30, 70);
        FocusPadModel pad = makePad(track);
        // The lock button only steps through a cycle, so the wanted state is reached by pressing
        // until it shows. The loop ends only if the cycle contains that state.
        while (pad.lockState() != lock)
            pad.toggleControlLock();
        EXPECT_EQ(track->xAxisLocked(), lock == FocusPadModel::kLockX);
        EXPECT_EQ(track->yAxisLocked(), lock == FocusPadModel::kLockY);
        // 217.5 is 75% from the left and 72.5 is 25% from the top, so a free axis reads 75 while
        // the locked one keeps its starting 30 or 70.
        pad.touchBegan({217.5, 72.5});
        EXPECT_FLOAT_EQ(pad.xValue(), lock == FocusPadModel::kLockX ? 30 : 75);
        EXPECT_FLOAT_EQ(pad.yValue(), lock == FocusPadModel::kLockY ? 70 : 75);
        pad.touchEnded();

        pad.chooseControlType(FocusPadModel::kScrub);
        host.relative.clear();
        pad.touchBegan({100, 100});
        pad.touchMoved({245, 245});
        ASSERT_EQ(host.relative.size(), 1u);
        const float x = pad.xValue();
        const float y = pad.yValue();
        // Repeating the same point still moves the values, because a Scrub step depends on the
        // distance from the touch down and not from the previous move. Here that is 145 of 290 on
        // both axes, so 0.5 is added to X and, as down lowers it, taken from Y.
        pad.touchMoved({245, 245});
        EXPECT_FLOAT_EQ(pad.xValue() - x, lock == FocusPadModel::kLockX ? 0.0f : 0.5f);
        EXPECT_FLOAT_EQ(pad.yValue() - y, lock == FocusPadModel::kLockY ? 0.0f : -0.5f);
    }
    TrackPtr track = xyTrack(50, 50);
    FocusPadModel pad = makePad(track);
    // Three presses go once round the cycle of unlocked and the two locks, and the track's flags
    // must be cleared along with the state.
    for (int press = 0; press < 3; ++press)
        pad.toggleControlLock();
    EXPECT_EQ(pad.lockState(), FocusPadModel::kUnlocked);
    EXPECT_FALSE(track->xAxisLocked() || track->yAxisLocked());
}

TEST_F(FocusPadModelTest, ScrubAddsTheFingerOffsetPerMoveAndStopsAt100)
{
    TrackPtr track = xyTrack(98, 50);
    track->setXyControlType(FocusPadModel::kScrub);
    FocusPadModel pad = makePad(track);
    ASSERT_TRUE(pad.scrubSelected());
    pad.touchBegan({100, 145});
    EXPECT_TRUE(host.relative.empty()) << "a Scrub touch down reports nothing";
    EXPECT_EQ(pad.cursorPosition(), QPointF(100, 145));
    std::vector<float> xs;
    // Starting from 98, the six moves give 98.5, 99, 99.5, 100, 100 and 100. The fourth reaches
    // the limit and the last two must not pass it, though each is still reported.
    for (int move = 0; move < 6; ++move) {
        pad.touchMoved({245, 145});
        xs.push_back(pad.xValue());
    }
    EXPECT_FLOAT_EQ(xs[0], 98.5f);
    EXPECT_FLOAT_EQ(xs[3], 100.0f);
    EXPECT_FLOAT_EQ(xs[5], 100.0f);
    EXPECT_FLOAT_EQ(pad.yValue(), 50.0f);
    ASSERT_EQ(host.relative.size(), 6u);
    // The host receives the resulting value, not the step: the last report says 100 although that
    // move added nothing.
    EXPECT_FLOAT_EQ(host.relative.back().first, 100.0f);
    EXPECT_EQ(host.chosen, 0);
    // Moving up raises Y; with InvX a move to the right lowers X.
    pad.toggleAxisInverse(FocusPadModel::kAxisX);
    pad.touchBegan({145, 145});
    pad.touchMoved({0, 0});
    EXPECT_FLOAT_EQ(pad.yValue(), 50.5f);
    EXPECT_FLOAT_EQ(pad.xValue(), 0.5f) << "inverted from 100 to 0, then +0.5";
}

TEST_F(FocusPadModelTest, InversionFlipsTheValueKeepsTheCursorAndTellsTheHostByStyle)
{
    for (const int style : {FocusPadModel::kNorm, FocusPadModel::kScrub}) {
        SCOPED_TRACE(style);
        TrackPtr track = xyTrack(30, 40);
        track->setXyControlType(style);
        FocusPadModel pad = makePad(track);
        // Assigning a fresh recorder empties the records in place. The object keeps its address,
        // so the pointer the pad already holds stays good.
        host = RecordingHost();
        PostRecorder changes(NotificationName::OutputDataDidChange);
        const QPointF cursor = pad.cursorPosition();
        pad.toggleAxisInverse(FocusPadModel::kAxisX);
        EXPECT_FLOAT_EQ(pad.xValue(), 70.0f);
        EXPECT_FLOAT_EQ(pad.yValue(), 40.0f);
        // The value flips from 30 to 70 and the direction flips with it, so both describe the same
        // spot 30% from the left edge and the cursor need not move.
        EXPECT_EQ(pad.cursorPosition(), cursor);
        EXPECT_TRUE(track->xInverseEnabled());
        EXPECT_TRUE(pad.invXSelected());
        EXPECT_EQ(host.chosen, style == FocusPadModel::kNorm ? 1 : 0);
        EXPECT_EQ(host.relative.size(), style == FocusPadModel::kScrub ? 1u : 0u);
        EXPECT_EQ(changes.posts.size(), 1u);
    }
}

TEST_F(FocusPadModelTest, ResetCentresWithoutTheRangeAndOkPassesThroughIt)
{
    TrackPtr track = xyTrack(10, 90);
    track->setXRangeLo(20);
    track->setXRangeHi(60);
    FocusPadModel pad = makePad(track);
    PostRecorder changes(NotificationName::OutputDataDidChange);
    pad.resetPosition();
    // The middle of the range 20 to 60 would be 40. Reset gives the plain centre instead.
    EXPECT_FLOAT_EQ(pad.xValue(), 50.0f);
    EXPECT_FLOAT_EQ(pad.yValue(), 50.0f);
    EXPECT_EQ(host.chosen, 1);
    EXPECT_EQ(changes.posts.size(), 1u);

    pad.okUp();
    EXPECT_TRUE(host.okAnswers.empty()) << "a host that does not answer OK is not asked";
    host.answersOk = true;
    pad.okUp();
    pad.cancelUp();
    EXPECT_EQ(host.okAnswers, (std::vector<bool>{true, false}));
    // Now the range counts: half way through 20 to 60 is 20 + 0.5 × 40 = 40. Passing that 40
    // through the range once more would give 36, which must not be the result.
    EXPECT_FLOAT_EQ(pad.xValue(), 40.0f);
}

TEST_F(FocusPadModelTest, ReadoutIsRawOnTheTrackScaleOrTruncatedPercent)
{
    // Raw readouts scale the percentage to 255 or 65535, so 25% of 65535 is 16383.75 and shows as
    // 16384. Percent readouts drop the fraction, so 49.9 shows as 49 and 0.6 as 0.
    const struct {
        int type;
        float x, y;
        bool raw;
        const char* text;
    } cases[] = {
        {FocusPadModel::kXY16BitType, 25, 100, true, "16384 / 65535"},
        {FocusPadModel::kXY16BitType, 50, 0, true, "32768 / 0"},
        // 179 × 256 + 50 goes out: the coarse byte read off the readout is the one sent.
        {FocusPadModel::kXY16BitType, 70, 0, true, "45874 / 0"},
        {FocusPadModel::kXY8BitType, 50, 100, true, "128 / 255"},
        {FocusPadModel::kXY8BitType, 49.9f, 0.6f, false, "49 / 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FocusPadModel pad = makePad(xyTrack(c.x, c.y, c.type));
        EXPECT_EQ(pad.valuesText(c.raw), QString::fromLatin1(c.text));
    }
    // Percentages outside 0 to 100 are held to the ends of the scale, so they cannot wrap round in
    // the output.
    EXPECT_EQ(FocusPadModel::rawValue(120, FocusPadModel::kXY8BitType), 255);
    EXPECT_EQ(FocusPadModel::rawValue(-5, FocusPadModel::kXY16BitType), 0);
    EXPECT_EQ(FocusPadModel::rawValue(120, FocusPadModel::kXY16BitType), 65535);
}

TEST_F(FocusPadModelTest, LoadingTakesLocksStyleAndInversionFromTheTrack)
{
    TrackPtr track = xyTrack(25, 75);
    track->setYAxisLocked(true);
    track->setXInverseEnabled(true);
    track->setXyControlType(FocusPadModel::kScrub);
    FocusPadModel pad = makePad(track);
    EXPECT_EQ(pad.lockState(), FocusPadModel::kLockY);
    EXPECT_TRUE(pad.lockY());
    EXPECT_TRUE(pad.invXSelected());
    EXPECT_EQ(pad.controlStyle(), FocusPadModel::kScrub);
    // X is inverted, so its value 25 sits 75% from the left. Y is plain, and 75 sits 25% from the
    // top.
    EXPECT_EQ(pad.scrubPosition(), QPointF(kSide * 0.75, kSide * 0.25));
    pad.chooseControlType(FocusPadModel::kNorm);
    EXPECT_EQ(track->xyControlType(), FocusPadModel::kNorm);
    EXPECT_TRUE(pad.normSelected());
}
} // namespace
