#pragma once

#include "platform/foundation/Color.h"
#include "show/ShowTypes.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// How a track lays out its share of a cue's per-track content.
namespace TrackLayout {
// X/Y tracks (fixture types 4 and 5) hold two level entries, X then Y.
bool isXYType(std::optional<int> fixtureType);
bool isXYTrack(const QTXOstrellaOutTrack& track);
// Colour tracks (fixture type 2) also hold a colour pair.
bool isColorType(std::optional<int> fixtureType);
bool isColorTrack(const QTXOstrellaOutTrack& track);
// What a track's share of every cue gains or loses when its fixture type changes.
struct TypeChange {
    bool gainsXY = false;
    bool losesXY = false;
    bool gainsColor = false;
    bool losesColor = false;
};
TypeChange typeChange(std::optional<int> oldType, std::optional<int> newType);
// The track's status entry; solo wins over blackout.
QTXOstrellaCue::TrackStatus statusOf(const QTXOstrellaOutTrack& track);
void applyStatus(QTXOstrellaOutTrack& track, int status);
// Nothing when the track lacks either colour.
std::optional<std::pair<Color, Color>> colorPairOf(const QTXOstrellaOutTrack& track);

// Appends the track's live status, levels and (under the key of `index`) colour pair to the
// cue's content: the recording of one track.
void appendContent(QTXOstrellaCue& cue, const QTXOstrellaOutTrack& track, int index);

// Where the level entries of the track at flattened index `index` start: the index plus the
// number of X/Y tracks before it.
int levelPosition(const TrackList& tracks, int index);
// The key of a track's colour pair: its flattened index in decimal.
QString colorKey(int index);
} // namespace TrackLayout
