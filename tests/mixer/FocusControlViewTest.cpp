/*
 * Runs the focus pad with a fake sensor and a manual clock, so holds and samples happen exactly
 * when a test says. Holding the target button starts the sensor, samples sent through the fake
 * move the pad, and the pad reports its position to a host that writes it to the track. Tests read
 * the result from the track, the pad's model and the recorded on and off posts.
 */
#include "mixer/FocusControlView.h"

#include "MixerFixtures.h"
#include "mixer/AccelerometerSource.h"
#include "mixer/FocusControlDelegate.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ManualScreenTime.h"
#include "widgets/PatternView.h"

namespace {
class FakeAccelerometer : public AccelerometerSource {
public:
    bool isAvailable() const override { return available; }
    // The requested interval is ignored, as samples come only from send. Holding a handler is what
    // counts as running.
    void start(double, SampleHandler handler) override { handler_ = std::move(handler); }
    void stop() override { handler_ = nullptr; }
    bool running() const { return bool(handler_); }
    void send(const AccelerometerSteering::Sample& sample, int count = 1)
    {
        // The handler is checked before every sample, so the remaining ones are not delivered once
        // stop has cleared it.
        for (int n = 0; n < count && handler_; ++n)
            handler_(sample);
    }

    bool available = true;

private:
    SampleHandler handler_;
};

class WritingHost : public FocusControlDelegate {
public:
    explicit WritingHost(TrackPtr track)
        : track_(std::move(track))
    {
    }
    // Stores the values as they arrive, without adding them to the old ones, so the track shows
    // the position the pad reported.
    void changedDeltaX(float x, float y) override
    {
        track_->setXroughPower(x);
        track_->setYroughPower(y);
    }
    void positionChosen() override {}

private:
    TrackPtr track_;
};

class FocusControlViewTest : public ZeroDurationTest {
protected:
    FocusControlViewTest()
    {
        track->setXroughPower(50);
        track->setYroughPower(50);
    }

    // Holds the target button for `seconds`, then lets go.
    void holdTarget(FocusControlView& pad, double seconds)
    {
        // The length of the hold is the time advanced between the two signals.
        emit pad.targetButton()->touchDown();
        time.advance(seconds);
        emit pad.targetButton()->touchUpInside();
    }

    ManualScreenTime time;
    // Declared before host, whose initialiser uses it.
    TrackPtr track = makeTrack(QStringLiteral("Spot"), QTXOstrellaOutTrack::XY16Bit);
    WritingHost host{track};
    FakeAccelerometer accelerometer;
    PostRecorder turnOn{FocusControlView::kTurnOnAccelerometer};
    PostRecorder turnOff{FocusControlView::kTurnOffAccelerometer};
};

TEST_F(FocusControlViewTest, AHeldTargetSteersFromTheSamplesAfterTheCalibrationSecond)
{
    FocusControlView pad(track, &host, &accelerometer, [] { return int(AccelerometerSteering::kPortrait); });
    holdTarget(pad, 2.0);
    ASSERT_TRUE(pad.inAccelerometerMode());
    EXPECT_TRUE(accelerometer.running());
    EXPECT_EQ(turnOn.posts.size(), 1u);
    const auto* bar = qobject_cast<const PatternView*>(pad.actionView());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->pattern().isNull()) << "the bar stands on its own artwork";
    EXPECT_EQ(track->xroughPower(), 50.0f) << "a two-second hold does not re-centre or move";

    // The extra sample is the baseline, which must not move anything either.
    accelerometer.send({0, 0, -1}, AccelerometerSteering::kSkippedSamples + 1);
    EXPECT_EQ(track->xroughPower(), 50.0f);
    accelerometer.send({0.25, 0, -1}, 10);
    EXPECT_GT(*track->xroughPower(), 53.0f);

    // Holding again recalibrates without switching on twice; Done twice switches off once.
    holdTarget(pad, 2.0);
    EXPECT_EQ(turnOn.posts.size(), 1u);
    pad.closeAccelerometer();
    pad.closeAccelerometer();
    EXPECT_EQ(turnOff.posts.size(), 1u);
    EXPECT_FALSE(accelerometer.running());
}

TEST_F(FocusControlViewTest, TapsRecentreAndWithoutASensorAHoldOnlyRecentres)
{
    track->setXroughPower(20);
    // Steering and recentring overlap: a hold of 0.5 s only recentres, 1.0 s does both and 2.0 s
    // only steers. Without a sensor even 2.0 s counts as a tap.
    const struct {
        bool available;
        double held;
        bool steers;
        bool recentres;
    } cases[] = {
        {true, 0.5, false, true},
        {true, 1.0, true, true},
        {true, 2.0, true, false},
        {false, 2.0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        accelerometer.available = c.available;
        FocusControlView pad(track, &host, &accelerometer, {});
        // Moves x off the centre first. The shared track may still be at 50 from the case before,
        // and the check for 50 would then hold without any recentring.
        pad.model().relativeUpdate(-10, 0);
        holdTarget(pad, c.held);
        EXPECT_EQ(pad.inAccelerometerMode(), c.steers);
        EXPECT_EQ(pad.model().xValue() == 50.0f, c.recentres);
    }
}

// OK and Cancel lie just below the pad's own frame: cut off there, drawn whole in the taller
// frame a host that answers them gives the pad.
TEST_F(FocusControlViewTest, OkAndCancelShowOnlyInTheConfirmingFrame)
{
    for (const auto& [frame, shown] :
        {std::pair{FocusControlView::kFrame, false}, std::pair{FocusControlView::kConfirmingFrame, true}}) {
        SCOPED_TRACE(frame.height());
        FocusControlView pad(track, &host, &accelerometer, {});
        pad.setFrame(frame);
        for (Button* button : {pad.okButton(), pad.cancelButton()}) {
            EXPECT_EQ(pad.rect().contains(button->geometry()), shown);
            // Both checks are needed: a button cut in half would intersect the pad without being
            // contained, and so fails in either frame.
            EXPECT_EQ(pad.rect().intersects(button->geometry()), shown);
        }
    }
}
} // namespace
