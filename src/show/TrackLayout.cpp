/*
 * Fixes how many entries a track takes in a cue's lists: one status, one or two levels, and a
 * colour pair for some. appendContent() writes these entries and levelPosition() computes where a
 * track's levels start. Both rely on isXYTrack(); if they disagreed, the levels of all later
 * tracks would be read from the wrong place.
 */
#include "show/TrackLayout.h"

#include <algorithm>

namespace TrackLayout {

bool isXYType(std::optional<int> fixtureType)
{
    return fixtureType == QTXOstrellaOutTrack::XY8Bit || fixtureType == QTXOstrellaOutTrack::XY16Bit;
}

bool isColorType(std::optional<int> fixtureType)
{
    return fixtureType == QTXOstrellaOutTrack::ColorChanger;
}

bool isXYTrack(const QTXOstrellaOutTrack& track)
{
    return isXYType(track.fixtureType());
}

bool isColorTrack(const QTXOstrellaOutTrack& track)
{
    return isColorType(track.fixtureType());
}

TypeChange typeChange(std::optional<int> oldType, std::optional<int> newType)
{
    const bool wasXY = isXYType(oldType);
    const bool isXY = isXYType(newType);
    const bool wasColor = isColorType(oldType);
    const bool isColor = isColorType(newType);
    // The values follow the member order of TypeChange. Going from ColorChanger to XY8Bit sets
    // gainsXY and losesColor; XY8Bit to XY16Bit sets nothing, as both take two levels.
    return {isXY && !wasXY, wasXY && !isXY, isColor && !wasColor, wasColor && !isColor};
}

QTXOstrellaCue::TrackStatus statusOf(const QTXOstrellaOutTrack& track)
{
    if (track.isSolo())
        return QTXOstrellaCue::Soloed;
    return track.isBlackout() ? QTXOstrellaCue::BlackedOut : QTXOstrellaCue::Normal;
}

void applyStatus(QTXOstrellaOutTrack& track, int status)
{
    // Both flags are written each time, so any other status clears both.
    track.setIsSolo(status == QTXOstrellaCue::Soloed);
    track.setIsBlackout(status == QTXOstrellaCue::BlackedOut);
}

std::optional<std::pair<Color, Color>> colorPairOf(const QTXOstrellaOutTrack& track)
{
    const auto start = track.startColor();
    const auto end = track.endColor();
    if (!start || !end)
        return std::nullopt;
    return std::pair{*start, *end};
}

void appendContent(QTXOstrellaCue& cue, const QTXOstrellaOutTrack& track, int index)
{
    // Statuses and levels go at the end, so tracks must be appended in flattened order for their
    // positions to match levelPosition().
    cue.trackStatuses()->push_back(statusOf(track));
    const auto levels = cue.trackLevels();
    if (isXYTrack(track)) {
        levels->push_back(track.xroughPower().value_or(0.0f));
        levels->push_back(track.yroughPower().value_or(0.0f));
        return;
    }
    levels->push_back(track.power().value_or(0.0f));
    const auto pair = colorPairOf(track);
    if (isColorTrack(track) && pair)
        (*cue.trackColors())[colorKey(index)] = *pair;
}

int levelPosition(const TrackList& tracks, int index)
{
    // Limits only the range counted, not the index. For a plain, an X/Y and another plain track,
    // index 2 gives 2 + 1 = 3, after the levels p, x, y.
    const int before = std::clamp(index, 0, int(tracks.size()));
    return index + int(std::count_if(tracks.begin(), tracks.begin() + before, [](const TrackPtr& track) {
        return isXYTrack(*track);
    }));
}

QString colorKey(int index)
{
    return QString::number(index);
}

} // namespace TrackLayout
