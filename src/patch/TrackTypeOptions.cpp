/*
 * Applies edits from the track type controls to a track, then posts notifications so that cue
 * data, output and the detail view can follow. Row numbers are first turned into fixture types,
 * and range texts are checked before the first setter runs, so a refused range leaves the track
 * unchanged and posts nothing. Level ranges are stored as the entered values, while X/Y ranges are
 * stored as percentages and converted to and from the scale of the track's fixture type. Setters
 * run ahead of the posts, so an observer that reads the track finds the new values.
 */
#include "patch/TrackTypeOptions.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SixteenBitPosition.h"
#include "show/TrackLayout.h"

#include <algorithm>
#include <array>

namespace {
using Track = QTXOstrellaOutTrack;
// The index is the row number, so the order here decides which type a row stands for.
constexpr std::array kRowTypes{Track::Intensity, Track::ColorChanger, Track::XY8Bit, Track::SoundControl};

constexpr int kCoarseScale = 255;
// Fine X/Y on the scale it goes out on, so that a range reads as the values the head gets.
constexpr int kFineScale = SixteenBitPosition::kFullScale;
constexpr int kCoarseDigits = 3;
constexpr int kFineDigits = 5;
constexpr float kPercent = 100.0f;

// Below the low end becomes the low end, above the high end the high end.
float keptWithin(float value, float low, float high)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}
} // namespace

// A row outside the table gives 0, which chooseType takes as a reason to change and post nothing.
int TrackTypeOptions::fixtureTypeForRow(int row)
{
    return row >= 0 && size_t(row) < kRowTypes.size() ? kRowTypes[size_t(row)] : 0;
}

bool TrackTypeOptions::rowMatches(int row, int fixtureType)
{
    const int type = fixtureTypeForRow(row);
    // The table holds only the 8 bit X/Y type, so the X/Y row also accepts what isXYType counts as
    // X/Y. Without that, a track switched to fine control could lose its check mark.
    return type == fixtureType || (type == Track::XY8Bit && TrackLayout::isXYType(fixtureType));
}

void TrackTypeOptions::chooseType(const TrackPtr& track, int row)
{
    const int newType = fixtureTypeForRow(row);
    if (newType == 0)
        return;
    // Worked out while the track still has its old type; after setFixtureType there would be
    // nothing left to compare with.
    const TrackLayout::TypeChange change = TrackLayout::typeChange(track->fixtureType(), newType);
    track->setFixtureType(newType);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    namespace N = NotificationName;
    if (change.gainsXY)
        center.post(N::AddTrackLevelforXY, track);
    if (change.losesXY)
        center.post(N::RemoveTrackLevelforXY, track);
    if (change.gainsColor)
        center.post(N::AddTrackColorData, track);
    if (change.losesColor)
        center.post(N::RemoveTrackColorData, track);
    UserDefaults::standard().setBool(kTypeChangedKey, true);
    postClosing();
}

void TrackTypeOptions::toggleFineControl(const TrackPtr& track, bool on)
{
    const int type = track->fixtureType().value_or(0);
    // Only the two X/Y types are swapped for each other. A track of another type keeps it, though
    // the closing notifications still go out.
    if (!on && type == Track::XY16Bit)
        track->setFixtureType(Track::XY8Bit);
    else if (on && type == Track::XY8Bit)
        track->setFixtureType(Track::XY16Bit);
    postClosing();
}

void TrackTypeOptions::setColorMode(const TrackPtr& track, int mode)
{
    // Other modes are not stored, but the closing notifications are posted either way.
    if (mode == 0 || mode == 1)
        track->setColorModeType(mode);
    postClosing();
}

TrackTypeOptions::RangeCommit TrackTypeOptions::commitRange(
    const TrackPtr& track, const QString& loText, const QString& hiText, bool editedLo)
{
    const auto lo = PatchNumberEntry::check(loText, PatchNumberEntry::kDMXValue);
    const auto hi = PatchNumberEntry::check(hiText, PatchNumberEntry::kDMXValue);
    if (!lo.value || !hi.value)
        return {false, editedLo ? lo.correctedText : hi.correctedText};
    const float low = float(*lo.value);
    const float high = float(*hi.value);
    track->setRangeLo(low);
    track->setRangeHi(high);
    const float level = track->power().value_or(0.0f);
    // std::clamp needs its bounds in ascending order and the range may run downwards, hence min
    // and max: with 200 to 50, a level of 220 becomes 200 and a level of 20 becomes 50.
    if (low != high)
        track->setPower(std::clamp(level, std::min(low, high), std::max(low, high)));
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    center.post(NotificationName::MarkCueDataDirty);
    center.post(NotificationName::FaderRangeRemappingTookPlace);
    center.post(NotificationName::TrackDetailsViewNeedReresh);
    return {true, std::nullopt};
}

int TrackTypeOptions::xyFullScale(int fixtureType)
{
    return fixtureType == Track::XY16Bit ? kFineScale : kCoarseScale;
}

int TrackTypeOptions::xyDigitLimit(int fixtureType)
{
    return fixtureType == Track::XY16Bit ? kFineDigits : kCoarseDigits;
}

TrackTypeOptions::XYRangeTexts TrackTypeOptions::xyRangeTexts(const QTXOstrellaOutTrack& track)
{
    const float scale = float(xyFullScale(track.fixtureType().value_or(0)));
    // A stored 20 percent reads 51 on the coarse scale and 13107 on the fine one. Rounding absorbs
    // the small float error left by the conversion to percent.
    const auto text = [scale](std::optional<float> percent) {
        return QString::number(qRound(percent.value_or(0.0f) / kPercent * scale));
    };
    return {text(track.xRangeLo()), text(track.xRangeHi()), text(track.yRangeLo()), text(track.yRangeHi())};
}

TrackTypeOptions::RangeCommit TrackTypeOptions::commitXYRange(
    const TrackPtr& track, const XYRangeTexts& texts, XYRangeField edited)
{
    const int type = track->fixtureType().value_or(0);
    const int scale = xyFullScale(type);
    const int digits = xyDigitLimit(type);
    const QString& text = texts[size_t(edited)];
    // A text that is too long is cut and handed back, so 2555 becomes 255 on the coarse scale. An
    // empty text is refused without a correction, and so is 300 further down, which has three
    // digits but exceeds 255.
    if (text.isEmpty() || text.size() > digits)
        return {false, text.size() > digits ? std::optional(text.left(digits)) : std::nullopt};
    const int value = PatchNumberEntry::integerValue(text);
    if (value < 0 || value > scale)
        return {false, std::nullopt};
    std::array<float, 4> percent{};
    // All four texts are converted with the same scale, so 51 of 255 is stored as 20 percent. The
    // order of the array must match XYRangeField, which indexes it below.
    for (size_t field = 0; field < texts.size(); ++field)
        percent[field] = float(PatchNumberEntry::integerValue(texts[field])) / float(scale) * kPercent;
    track->setXRangeLo(percent[XLo]);
    track->setXRangeHi(percent[XHi]);
    track->setYRangeLo(percent[YLo]);
    track->setYRangeHi(percent[YHi]);
    // The position is held in percent like the ranges, so it is compared with the converted values
    // and not with the entered numbers.
    track->setXroughPower(keptWithin(track->xroughPower().value_or(0.0f), percent[XLo], percent[XHi]));
    track->setYroughPower(keptWithin(track->yroughPower().value_or(0.0f), percent[YLo], percent[YHi]));
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    center.post(NotificationName::MarkCueDataDirty);
    center.post(NotificationName::TrackDetailsViewNeedReresh);
    center.post(NotificationName::FaderRangeRemappingTookPlace);
    return {true, std::nullopt};
}

void TrackTypeOptions::postClosing()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    center.post(NotificationName::MarkCueDataDirty);
    center.post(NotificationName::TrackDetailsViewNeedReresh);
}
