#pragma once

#include "show/ShowTypes.h"

#include <memory>

class KVDMXFixturePreset;

// The fixture presets the save actions write: one from a track as it stands, one from all
// tracks of a group packed one after the other.
class FixturePresetBuilder {
public:
    static std::shared_ptr<KVDMXFixturePreset> fromTrack(const QTXOstrellaOutTrack& track);
    static std::shared_ptr<KVDMXFixturePreset> fromGroup(const QTXOstrellaTrackGroup& group);
};
