#pragma once

#include <QString>

#include <optional>

// The caption of a track's fixture type in the track detail panel's headers, already looked up
// in the strings table; nothing for a type without one (the labels then keep their text).
class TrackTypeCaption {
public:
    static std::optional<QString> forFixtureType(int fixtureType);
};
