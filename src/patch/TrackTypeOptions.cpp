#include "patch/TrackTypeOptions.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"

#include <algorithm>
#include <array>

namespace {
using Track = QTXOstrellaOutTrack;
constexpr std::array kRowTypes{Track::Intensity, Track::ColorChanger, Track::XY8Bit, Track::SoundControl};

bool isXY(int type)
{
    return type == Track::XY8Bit || type == Track::XY16Bit;
}
} // namespace

int TrackTypeOptions::fixtureTypeForRow(int row)
{
    return row >= 0 && size_t(row) < kRowTypes.size() ? kRowTypes[size_t(row)] : 0;
}

bool TrackTypeOptions::rowMatches(int row, int fixtureType)
{
    const int type = fixtureTypeForRow(row);
    return type == fixtureType || (type == Track::XY8Bit && isXY(fixtureType));
}

void TrackTypeOptions::chooseType(const TrackPtr& track, int row)
{
    const int newType = fixtureTypeForRow(row);
    if (newType == 0)
        return;
    const int oldType = track->fixtureType().value_or(0);
    track->setFixtureType(newType);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    namespace N = NotificationName;
    if (newType == Track::XY8Bit && !isXY(oldType))
        center.post(N::AddTrackLevelforXY, track);
    if (newType != Track::XY8Bit && isXY(oldType))
        center.post(N::RemoveTrackLevelforXY, track);
    if (newType == Track::ColorChanger && oldType != Track::ColorChanger)
        center.post(N::AddTrackColorData, track);
    if (newType != Track::ColorChanger && oldType == Track::ColorChanger)
        center.post(N::RemoveTrackColorData, track);
    UserDefaults::standard().setBool(kTypeChangedKey, true);
    postClosing();
}

void TrackTypeOptions::toggleFineControl(const TrackPtr& track, bool on)
{
    const int type = track->fixtureType().value_or(0);
    if (!on && type == Track::XY16Bit)
        track->setFixtureType(Track::XY8Bit);
    else if (on && type == Track::XY8Bit)
        track->setFixtureType(Track::XY16Bit);
    postClosing();
}

void TrackTypeOptions::setColorMode(const TrackPtr& track, int mode)
{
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
    if (low != high)
        track->setPower(std::clamp(level, std::min(low, high), std::max(low, high)));
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    center.post(NotificationName::MarkCueDataDirty);
    center.post(NotificationName::FaderRangeRemappingTookPlace);
    center.post(NotificationName::TrackDetailsViewNeedReresh);
    return {true, std::nullopt};
}

void TrackTypeOptions::postClosing()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    center.post(NotificationName::MarkCueDataDirty);
    center.post(NotificationName::TrackDetailsViewNeedReresh);
}
