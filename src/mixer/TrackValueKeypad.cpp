/*
 * Turns button presses, steps and typed text into writes to one value of a track, and answers with
 * the text for the field. Level writes are followed by clampValueForTrack, and the buttons then
 * read the level back, so the text can differ from what was asked for. X and Y are kept as percent
 * and ignore the track's range. Typed text is checked in typeText before writeEntry converts and
 * stores it, and the field keeps what was typed even where the clamp stored another level. The
 * track has to be non-null, since it is dereferenced throughout.
 */
#include "mixer/TrackValueKeypad.h"

#include "mixer/TrackValueDisplay.h"
#include "show/QTXOstrellaOutTrack.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kLevelFull = 255.0f;
constexpr float kAxisFull = 100.0f;
constexpr float kAxisMiddle = 50.0f;
constexpr int kRawFull = 255;
constexpr int kPercentFull = 100;
const QString kFullLetters = QStringLiteral("Ff");
const QString kMidLetters = QStringLiteral("Mm");
const QString kOffLetters = QStringLiteral("Oo");

// The text's number; an empty text counts as 0.
int numberIn(const QString& text)
{
    return text.toInt();
}
} // namespace

TrackValueKeypad::TrackValueKeypad(TrackPtr track, Kind kind)
    : track_(std::move(track))
    , kind_(kind)
{
}

void TrackValueKeypad::clampValueForTrack(QTXOstrellaOutTrack& track)
{
    // A missing range end counts as 0, so a track with neither end has its level forced to 0. With
    // ends 200 and 50, a level of 230 becomes 200 and a level of 20 becomes 50.
    const float low = track.rangeLo().value_or(0.0f);
    const float high = track.rangeHi().value_or(0.0f);
    const float level = track.power().value_or(0.0f);
    const float smaller = std::min(low, high);
    const float larger = std::max(low, high);
    if (level > larger)
        track.setPower(larger);
    else if (level < smaller)
        track.setPower(smaller);
}

bool TrackValueKeypad::isNumericString(const QString& text)
{
    // Empty text has to pass, because a deletion in the field arrives as an empty replacement.
    return text.isEmpty() || (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9');
}

QString TrackValueKeypad::valueText(bool raw) const
{
    return kind_ == Kind::Level ? levelText(raw) : TrackValueDisplay::axisText(axis(), raw);
}

QString TrackValueKeypad::full(bool raw)
{
    // Full asks for 255 whatever the range is; the clamp in setLevel brings it down, to 200 for a
    // range of 0 to 200.
    return kind_ == Kind::Level ? setLevel(kLevelFull, raw) : setAxisShowing(kAxisFull, raw);
}

QString TrackValueKeypad::off(bool raw)
{
    return kind_ == Kind::Level ? setLevel(0.0f, raw) : setAxisShowing(0.0f, raw);
}

QString TrackValueKeypad::mid(bool raw)
{
    if (kind_ != Kind::Level)
        return setAxisShowing(kAxisMiddle, raw);
    const float low = track_->rangeLo().value_or(0.0f);
    const float high = track_->rangeHi().value_or(0.0f);
    const float smaller = std::min(low, high);
    const float larger = std::max(low, high);
    // Halfway between the ends, rounded to a whole level. Under the default rounding mode halves
    // go to the even number: 0 to 255 gives 127.5 and so 128, while 0 to 101 gives 50.5 and so 50.
    return setLevel(std::nearbyint(smaller + (larger - smaller) * 0.5f), raw);
}

QString TrackValueKeypad::up(const QString& field, bool raw)
{
    return kind_ == Kind::Level ? stepLevel(field, raw, 1) : stepAxis(raw, 1);
}

QString TrackValueKeypad::down(const QString& field, bool raw)
{
    return kind_ == Kind::Level ? stepLevel(field, raw, -1) : stepAxis(raw, -1);
}

std::optional<QString> TrackValueKeypad::backspace(const QString& field, bool raw)
{
    if (field.isEmpty())
        return std::nullopt;
    const QString shortened = field.chopped(1);
    // Deleting the only digit writes 0, or the range's lower end for a level, while the field
    // stays empty.
    writeEntry(shortened, raw);
    return shortened;
}

TrackValueKeypad::TypedAnswer TrackValueKeypad::digit(int digit, const QString& field, bool raw)
{
    return typeText(field, int(field.size()), 0, QString::number(digit), raw);
}

// A letter runs its button; digits are taken while the number stays within the limit of the
// display mode and three characters.
TrackValueKeypad::TypedAnswer TrackValueKeypad::typeText(
    const QString& field, int position, int length, const QString& replacement, bool raw)
{
    // Several characters at once, such as a pasted "12", are not numeric either and are refused
    // unless they contain one of the letters. The tests run in order, so "Foo" runs Full and not
    // Off.
    if (!isNumericString(replacement)) {
        const auto has = [&replacement](const QString& letters) {
            return std::any_of(
                letters.begin(), letters.end(), [&replacement](QChar letter) { return replacement.contains(letter); });
        };
        if (has(kFullLetters))
            return {Typed::RanAction, full(raw)};
        if (has(kMidLetters))
            return {Typed::RanAction, mid(raw)};
        if (has(kOffLetters))
            return {Typed::RanAction, off(raw)};
        return {Typed::Refused, field};
    }
    // Keeps the replaced part inside the text: for "12" with position 5 and length 3, start
    // becomes 2 and replaced 0, so the digit is appended.
    const int start = std::clamp(position, 0, int(field.size()));
    const int replaced = std::clamp(length, 0, int(field.size()) - start);
    const QString candidate = QString(field).replace(start, replaced, replacement);
    const int limit = raw ? rawLimit() : kPercentFull;
    // Typing 5 after "10" gives 105, which is refused in percent but taken in raw mode when the
    // limit is 255. Leading zeros count as characters, so "005" passes and "0005" does not.
    if (candidate.size() > kMaximumCharacters || numberIn(candidate) > limit)
        return {Typed::Refused, field};
    writeEntry(candidate, raw);
    return {Typed::Accepted, candidate};
}

float TrackValueKeypad::level() const
{
    return track_->power().value_or(0.0f);
}

float TrackValueKeypad::axis() const
{
    // Any kind but X lands on Y here and in setAxis, so callers have to deal with Level first.
    const std::optional<float> value = kind_ == Kind::X ? track_->xroughPower() : track_->yroughPower();
    return value.value_or(0.0f);
}

void TrackValueKeypad::setAxis(float value)
{
    if (kind_ == Kind::X)
        track_->setXroughPower(value);
    else
        track_->setYroughPower(value);
}

QString TrackValueKeypad::levelText(bool raw) const
{
    return TrackValueDisplay::levelText(level(), raw);
}

QString TrackValueKeypad::setLevel(float level, bool raw)
{
    track_->setPower(level);
    clampValueForTrack(*track_);
    return levelText(raw);
}

QString TrackValueKeypad::setAxisShowing(float value, bool raw)
{
    setAxis(value);
    return TrackValueDisplay::axisText(value, raw);
}

// Raw steps move the track's whole DMX value; percent steps the number the field shows.
QString TrackValueKeypad::stepLevel(const QString& field, bool raw, int step)
{
    if (raw) {
        const int current = TrackValueDisplay::integerValue(level());
        if ((step > 0 && current < kRawFull) || (step < 0 && current > 0))
            track_->setPower(float(current + step));
        // Runs even when no step was written, so a level outside the range is pulled in. At the
        // top of a range ending at 200, Up writes 201 and this restores 200.
        clampValueForTrack(*track_);
        return QString::number(TrackValueDisplay::integerValue(level()));
    }
    // An empty field counts as 0, so Up then asks for 1 percent whatever level the track holds.
    const int shown = numberIn(field);
    if ((step > 0 && shown < kPercentFull) || (step < 0 && shown > 0))
        track_->setPower(float(TrackValueDisplay::percentToLevel(float(shown + step))));
    clampValueForTrack(*track_);
    return QString::number(TrackValueDisplay::levelToPercent(level()));
}

QString TrackValueKeypad::stepAxis(bool raw, int step)
{
    if (raw) {
        // The axis is stored as percent, so a raw step converts to raw, moves by one and converts
        // back. At 255, Up would give 256, so the track is left unwritten.
        const int current = TrackValueDisplay::xyPercentToRaw(axis());
        const int next = current + step;
        if (next < 0 || next > kRawFull)
            return QString::number(current);
        setAxis(TrackValueDisplay::xyRawToPercent(float(next)));
        return QString::number(next);
    }
    const int current = TrackValueDisplay::integerValue(axis());
    const int next = current + step;
    if (next < 0 || next > kPercentFull)
        return QString::number(current);
    setAxis(float(next));
    return QString::number(next);
}

// Raw numbers are bounded by the level range's larger end, or by 255 for X and Y.
int TrackValueKeypad::rawLimit() const
{
    if (kind_ != Kind::Level)
        return kRawFull;
    // Only the upper end limits typing. With no range stored the limit is 0, and only zeros or an
    // empty text are accepted.
    return int(std::max(track_->rangeLo().value_or(0.0f), track_->rangeHi().value_or(0.0f)));
}

void TrackValueKeypad::writeEntry(const QString& text, bool raw)
{
    const float number = float(numberIn(text));
    if (kind_ == Kind::Level) {
        track_->setPower(raw ? number : float(TrackValueDisplay::percentToLevel(number)));
        // A number below the range is raised here instead of being refused in typeText; otherwise
        // 120 could not be typed into a range of 50 to 200, as its first digit, 1, is already too
        // low.
        clampValueForTrack(*track_);
        return;
    }
    setAxis(raw ? TrackValueDisplay::xyRawToPercent(number) : number);
}
