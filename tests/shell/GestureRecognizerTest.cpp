/*
 * Feeds the recogniser touch sequences with explicit times and compares the gestures it reports,
 * in their order. The recogniser calls back into a vector of the fixture, so neither a window nor
 * a clock takes part. Times are in seconds and rise within a test, because the gap between two
 * taps decides whether they make a pair.
 */
#include "shell/GestureRecognizer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using Gesture = GestureRecognizer::Gesture;

// One row of the stroke table. The expected list is the whole report, so an empty one means that
// nothing may be reported.
struct Stroke {
    const char* name;
    QPointF from;
    QPointF to;
    double seconds;
    std::vector<Gesture> expected;
};

class GestureRecognizerTest : public ::testing::Test {
protected:
    // Start and end are absolute times; the move through the midpoint carries none.
    void stroke(QPointF from, QPointF to, double start, double end)
    {
        recognizer.touchBegan(from, start);
        recognizer.touchMoved((from + to) / 2);
        recognizer.touchEnded(to, end);
    }
    // Declared before the recogniser, whose callback appends to it, so it is built first and
    // destroyed last.
    std::vector<Gesture> gestures;
    GestureRecognizer recognizer{[this](Gesture gesture) { gestures.push_back(gesture); }};
};

TEST_F(GestureRecognizerTest, StrokesBecomeSwipesInTheirMainDirectionOrNothing)
{
    // The longer axis decides: "right" goes 200 across and 40 down. "Too short" covers just 40,
    // and "too slow" covers 200 but takes 1.0 s instead of 0.2 s.
    const Stroke strokes[] = {
        {"right", {100, 100}, {300, 140}, 0.2, {Gesture::SwipeRight}},
        {"left", {300, 100}, {100, 60}, 0.2, {Gesture::SwipeLeft}},
        {"up", {100, 300}, {120, 100}, 0.2, {Gesture::SwipeUp}},
        {"down", {100, 100}, {80, 300}, 0.2, {Gesture::SwipeDown}},
        {"too short", {100, 100}, {140, 100}, 0.2, {}},
        {"too slow", {100, 100}, {300, 100}, 1.0, {}},
        {"a tap", {100, 100}, {105, 103}, 0.1, {Gesture::SingleTap}},
    };
    double time = 0.0;
    for (const Stroke& s : strokes) {
        gestures.clear();
        time += 10.0; // far apart: no double taps
        stroke(s.from, s.to, time, time + s.seconds);
        EXPECT_EQ(gestures, s.expected) << s.name;
    }
}

// The pad's one-tap recogniser does not wait for the two-tap one: both report.
TEST_F(GestureRecognizerTest, ADoubleTapAlsoDeliversItsSingleTaps)
{
    // The second tap begins 0.15 s after the first ends and lands 4 and 2 points away, near enough
    // for a pair.
    stroke({100, 100}, {100, 100}, 0.0, 0.05);
    stroke({104, 102}, {104, 102}, 0.2, 0.25);
    stroke({104, 102}, {104, 102}, 0.4, 0.45); // a third tap starts a new pair
    EXPECT_EQ(gestures, (std::vector{Gesture::SingleTap, Gesture::SingleTap, Gesture::DoubleTap, Gesture::SingleTap}));

    gestures.clear();
    // The second tap here comes 0.95 s after the first ends. The third follows within 0.05 s but
    // lies 300 points off.
    stroke({100, 100}, {100, 100}, 10.0, 10.05);
    stroke({100, 100}, {100, 100}, 11.0, 11.05); // too late
    stroke({400, 100}, {400, 100}, 11.1, 11.15); // too far
    EXPECT_EQ(gestures, (std::vector{Gesture::SingleTap, Gesture::SingleTap, Gesture::SingleTap}));
}

TEST_F(GestureRecognizerTest, APinchReportsEveryChangeAndCancelsTheStroke)
{
    recognizer.touchBegan({100, 100}, 0.0);
    // Without the cancel, the end at x 400 would complete a quick stroke of 300 points to the
    // right.
    recognizer.touchCancelled();
    for (double scale : {0.9, 0.8, 1.2})
        recognizer.pinchChanged(scale);
    recognizer.touchEnded({400, 100}, 0.1);
    EXPECT_EQ(gestures, (std::vector{Gesture::PinchIn, Gesture::PinchIn, Gesture::PinchOut}));
}
} // namespace
