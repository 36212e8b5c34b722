/*
 * Exercises the keypad that edits one value of a track, either its level or one X/Y axis. Each
 * test builds a track, hands it to a keypad of some kind and presses a button, types text or
 * deletes a character. The keypad writes to the shared track and returns the text the field should
 * show, so the tests check both. The field text and the raw or percent mode are passed in with
 * each call; the range is taken from the track.
 */
#include "mixer/TrackValueKeypad.h"

#include "MixerFixtures.h"

#include <gtest/gtest.h>

namespace {
using Kind = TrackValueKeypad::Kind;
using Typed = TrackValueKeypad::Typed;

enum class Action { Full, Off, Mid, Up, Down };

// Sets the bounds before the level, so the level is the last thing written when a test starts from
// it.
TrackPtr trackWith(float level, float low = 0, float high = 255)
{
    TrackPtr track = makeTrack(QStringLiteral("Dimmer"));
    track->setRangeLo(low);
    track->setRangeHi(high);
    track->setPower(level);
    return track;
}

// Lets a table row name a button. Only up and down are given the field text; full, off and mid
// work without it.
QString run(TrackValueKeypad& keypad, Action action, const QString& field, bool raw)
{
    switch (action) {
    case Action::Full:
        return keypad.full(raw);
    case Action::Off:
        return keypad.off(raw);
    case Action::Mid:
        return keypad.mid(raw);
    case Action::Up:
        return keypad.up(field, raw);
    case Action::Down:
        return keypad.down(field, raw);
    }
    return {};
}
} // namespace

TEST(TrackValueKeypadTest, LevelButtonsFollowTheRangeInBothModes)
{
    // Percent cases step in whole percent and store the rounded level: up from 50 gives 51 %,
    // which is 130.05 and stored as 130. Mid is the middle of the range with halves to even, so 0
    // to 253 gives 126.5 and stores 126. Percent text stays relative to 255, not to the range:
    // full on 20 to 200 stores 200 and shows 78. On an inverted range full still goes to the
    // larger bound and off to the smaller.
    const struct {
        Action action;
        bool raw;
        float low, high, level;
        QString field;
        float newLevel;
        QString shown;
    } cases[] = {
        {Action::Full, false, 0, 255, 0, {}, 255, "100"},
        {Action::Mid, false, 0, 255, 0, {}, 128, "50"},
        {Action::Up, false, 0, 255, 128, "50", 130, "51"},
        {Action::Down, false, 0, 255, 128, "50", 125, "49"},
        {Action::Up, false, 0, 255, 255, "100", 255, "100"},
        {Action::Down, false, 0, 255, 0, "", 0, "0"},
        {Action::Full, true, 20, 200, 50, {}, 200, "200"},
        {Action::Off, true, 20, 200, 50, {}, 20, "20"},
        {Action::Full, false, 20, 200, 50, {}, 200, "78"},
        {Action::Off, false, 20, 200, 50, {}, 20, "8"},
        {Action::Mid, true, 0, 253, 0, {}, 126, "126"},
        {Action::Mid, true, 10, 200, 0, {}, 105, "105"},
        // An inverted range: its low end is the larger bound.
        {Action::Mid, true, 200, 50, 0, {}, 125, "125"},
        {Action::Full, true, 200, 50, 0, {}, 200, "200"},
        {Action::Off, true, 200, 50, 100, {}, 50, "50"},
        {Action::Up, true, 0, 255, 127.6f, "127", 128, "128"},
        {Action::Up, true, 0, 255, 255, "255", 255, "255"},
        {Action::Down, true, 0, 255, 0, "0", 0, "0"},
        {Action::Up, true, 20, 200, 200, "200", 200, "200"},
        {Action::Down, true, 200, 50, 50, "50", 50, "50"},
    };
    for (const auto& c : cases) {
        TrackValueKeypad keypad(trackWith(c.level, c.low, c.high), Kind::Level);
        const QString shown = run(keypad, c.action, c.field, c.raw);
        SCOPED_TRACE(testing::Message() << int(c.action) << " raw " << c.raw << " range " << c.low << ".." << c.high);
        // An unset power reads as -1, which no case expects, so a missing value fails the check
        // too.
        EXPECT_FLOAT_EQ(keypad.track()->power().value_or(-1), c.newLevel);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(TrackValueKeypadTest, AxisButtonsAreNeitherClampedNorRangedAndStepFromTheTrack)
{
    // Axes are stored as percent, so a raw step goes through the 0 to 255 scale and back: 50 % is
    // 127.5, rounds to 128, steps up to 129 and is stored as 129 / 255 * 100. A percent step drops
    // the fraction first: 50.7 counts as 50, so up gives 51 and down 49. At 0 and 100 a further
    // step changes nothing.
    const struct {
        Action action;
        bool raw;
        float value;
        float newValue;
        QString shown;
    } cases[] = {
        {Action::Full, true, 10, 100, "255"},
        {Action::Full, false, 10, 100, "100"},
        {Action::Mid, true, 10, 50, "128"},
        {Action::Mid, false, 10, 50, "50"},
        {Action::Off, true, 10, 0, "0"},
        {Action::Up, true, 50, 129 / 255.0f * 100, "129"},
        {Action::Down, true, 50, 127 / 255.0f * 100, "127"},
        {Action::Up, true, 100, 100, "255"},
        {Action::Down, true, 0, 0, "0"},
        {Action::Up, false, 50.7f, 51, "51"},
        {Action::Down, false, 50.7f, 49, "49"},
        {Action::Up, false, 100, 100, "100"},
        {Action::Down, false, 0, 0, "0"},
    };
    for (const Kind kind : {Kind::X, Kind::Y}) {
        for (const auto& c : cases) {
            TrackPtr track = makeTrack(QStringLiteral("Pan"), QTXOstrellaOutTrack::XY8Bit);
            // A narrow X range shows that the buttons ignore it: full still reaches 100 and off
            // still reaches 0.
            track->setXRangeLo(20);
            track->setXRangeHi(30);
            track->setXroughPower(c.value);
            track->setYroughPower(c.value);
            TrackValueKeypad keypad(track, kind);
            // The field text is deliberately out of range; a step that read it instead of the
            // track would give another result.
            const QString shown = run(keypad, c.action, QStringLiteral("999"), c.raw);
            SCOPED_TRACE(testing::Message() << int(c.action) << " raw " << c.raw << " kind " << int(kind));
            const std::optional<float> edited = kind == Kind::X ? track->xroughPower() : track->yroughPower();
            // The other axis starts at the same value and must keep it, which catches a write to
            // the wrong axis.
            const std::optional<float> other = kind == Kind::X ? track->yroughPower() : track->xroughPower();
            EXPECT_FLOAT_EQ(edited.value_or(-1), c.newValue);
            EXPECT_FLOAT_EQ(other.value_or(-1), c.value);
            EXPECT_EQ(shown, c.shown);
        }
    }
}

TEST(TrackValueKeypadTest, TypedTextKeepsToThreeCharactersAndTheModesLimit)
{
    // The typed text replaces length characters at position, and the result is judged as a whole.
    // 25 with a 5 at its end is 255 and passes, with a 6 it is 256 and is refused. 000 takes no
    // fourth character although the number would stay 0. A length running past the end of the
    // field removes only what is there.
    const struct {
        Kind kind;
        bool raw;
        float high;
        QString field;
        int position;
        int length;
        QString typed;
        Typed outcome;
        QString fieldAfter;
        float value;
    } cases[] = {
        {Kind::Level, true, 255, "25", 2, 0, "5", Typed::Accepted, "255", 255},
        {Kind::Level, true, 255, "25", 2, 0, "6", Typed::Refused, "25", 7},
        {Kind::Level, true, 200, "20", 2, 0, "1", Typed::Refused, "20", 7},
        {Kind::Level, false, 255, "10", 2, 0, "1", Typed::Refused, "10", 7},
        {Kind::Level, false, 255, "10", 2, 0, "0", Typed::Accepted, "100", 255},
        {Kind::Level, true, 255, "100", 3, 0, "0", Typed::Refused, "100", 7},
        {Kind::Level, true, 255, "000", 3, 0, "0", Typed::Refused, "000", 7},
        {Kind::Level, true, 255, "0", 1, 0, "0", Typed::Accepted, "00", 0},
        // The caret decides where the digit goes.
        {Kind::Level, true, 255, "25", 0, 0, "1", Typed::Accepted, "125", 125},
        {Kind::Level, true, 255, "25", 0, 0, "3", Typed::Refused, "25", 7},
        {Kind::Level, true, 255, "125", 0, 1, "", Typed::Accepted, "25", 25},
        {Kind::Level, true, 255, "125", 3, 5, "", Typed::Accepted, "125", 125},
        {Kind::Level, true, 255, "12", 1, 0, "xy", Typed::Refused, "12", 7},
        // Raw X/Y entry is bounded by the DMX scale, not by the level range.
        {Kind::X, true, 100, "25", 2, 0, "5", Typed::Accepted, "255", 100},
        {Kind::X, true, 100, "25", 2, 0, "6", Typed::Refused, "25", 7},
        {Kind::Y, false, 255, "5", 1, 0, "0", Typed::Accepted, "50", 50},
        // Letters run their buttons and never show in the field.
        {Kind::Level, true, 255, "12", 2, 0, "f", Typed::RanAction, "255", 255},
        {Kind::Level, true, 255, "12", 2, 0, "xM", Typed::RanAction, "128", 128},
        {Kind::Level, false, 255, "12", 2, 0, "o", Typed::RanAction, "0", 0},
        {Kind::Level, true, 255, "12", 2, 0, "oF", Typed::RanAction, "255", 255},
        {Kind::X, true, 255, "12", 2, 0, "F", Typed::RanAction, "255", 100},
    };
    for (const auto& c : cases) {
        // Level and both axes start at 7, a value no accepted case produces, so a 7 afterwards
        // proves that a refused entry wrote nothing.
        TrackPtr track = trackWith(7, 0, c.high);
        track->setXroughPower(7);
        track->setYroughPower(7);
        TrackValueKeypad keypad(track, c.kind);
        SCOPED_TRACE(testing::Message() << c.field.toStdString() << " + " << c.typed.toStdString() << " at "
                                        << c.position << " raw " << c.raw);
        const auto answer = keypad.typeText(c.field, c.position, c.length, c.typed, c.raw);
        EXPECT_EQ(answer.outcome, c.outcome);
        // A refusal returns the old field text, and a letter returns the text of the button it
        // ran, so the caller can show the answer as it is.
        EXPECT_EQ(answer.fieldText, c.fieldAfter);
        const std::optional<float> value = c.kind == Kind::Level
            ? track->power()
            : (c.kind == Kind::X ? track->xroughPower() : track->yroughPower());
        EXPECT_FLOAT_EQ(value.value_or(-1), c.value);
    }
}

TEST(TrackValueKeypadTest, KeysAppendDigitsAndBackspaceStopsAtTheStart)
{
    TrackPtr track = trackWith(128);
    TrackValueKeypad keypad(track, Kind::Level);

    EXPECT_EQ(keypad.backspace(QStringLiteral("128"), true), QStringLiteral("12"));
    EXPECT_FLOAT_EQ(track->power().value_or(-1), 12);
    // Deleting the last character leaves an empty field, which counts as level 0.
    EXPECT_EQ(keypad.backspace(QStringLiteral("1"), true), QString());
    EXPECT_FLOAT_EQ(track->power().value_or(-1), 0);
    // With nothing to delete there is no new text at all, which differs from the empty string
    // above, and the track is left alone.
    EXPECT_EQ(keypad.backspace(QString(), true), std::nullopt);
    EXPECT_FLOAT_EQ(track->power().value_or(-1), 0);

    // Percent: what is left is a percentage of full.
    EXPECT_EQ(keypad.backspace(QStringLiteral("505"), false), QStringLiteral("50"));
    // 50 % of 255 is 127.5, and the half goes to the even 128.
    EXPECT_FLOAT_EQ(track->power().value_or(-1), 128);

    // A digit goes at the end, within three characters.
    EXPECT_EQ(keypad.digit(0, QStringLiteral("0"), true).fieldText, QStringLiteral("00"));
    EXPECT_EQ(keypad.digit(7, QStringLiteral("12"), true).fieldText, QStringLiteral("127"));
    EXPECT_FLOAT_EQ(track->power().value_or(-1), 127);
    // A fourth character is refused by the same limits as typed text.
    EXPECT_EQ(keypad.digit(1, QStringLiteral("127"), true).outcome, Typed::Refused);

    // A backspace below the range's low end keeps the level inside the range.
    track->setRangeLo(20);
    // The field's 50 becomes 5, which lies below the new low end, so 20 is stored. The bound was
    // changed after the keypad was made, so the range is read when the key is pressed.
    keypad.backspace(QStringLiteral("50"), true);
    EXPECT_FLOAT_EQ(track->power().value_or(-1), 20);
}

TEST(TrackValueKeypadTest, ClampAndNumericChecks)
{
    // The bounds may come in either order: 200 to 50 limits 230 to 200 and 10 to 50, and leaves
    // 120 as it is.
    const struct {
        float low, high, level, clamped;
    } cases[] = {{0, 200, 230, 200}, {20, 255, 3, 20}, {200, 50, 230, 200}, {200, 50, 10, 50}, {200, 50, 120, 120}};
    for (const auto& c : cases) {
        TrackPtr track = trackWith(c.level, c.low, c.high);
        TrackValueKeypad::clampValueForTrack(*track);
        EXPECT_FLOAT_EQ(track->power().value_or(-1), c.clamped) << c.low << ".." << c.high << " " << c.level;
    }
    // The check takes one typed character at most, so 12 fails although both characters are
    // digits, and empty text passes.
    for (const QString& text : {QString(), QStringLiteral("0"), QStringLiteral("9")})
        EXPECT_TRUE(TrackValueKeypad::isNumericString(text)) << text.toStdString();
    for (const QString& text : {QStringLiteral("12"), QStringLiteral("a"), QStringLiteral("-"), QStringLiteral(" ")})
        EXPECT_FALSE(TrackValueKeypad::isNumericString(text)) << text.toStdString();
}
