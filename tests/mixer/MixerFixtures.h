/*
 * Builds the tracks, groups and track lists that the mixer tests work on, and holds a fixture base
 * whose tests run without waiting for animations.
 */
#pragma once

#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "platform/foundation/UserDefaults.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/SettingsKeys.h"
#include "show/ShowTypes.h"

#include <gtest/gtest.h>
#include <vector>

inline TrackPtr makeTrack(const QString& name, int fixtureType = QTXOstrellaOutTrack::Intensity)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setName(name);
    track->setFixtureType(fixtureType);
    return track;
}

inline GroupPtr makeGroup(const QString& name, const TrackList& tracks)
{
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    group->setName(name);
    // The group gets a list of its own, yet shares the track objects with the caller.
    group->setTracks(std::make_shared<TrackList>(tracks));
    return group;
}

inline TrackList makeTracks(int count, const QString& prefix = QStringLiteral("T"))
{
    TrackList tracks;
    // Numbering starts at 0: three tracks with prefix A are A0, A1 and A2.
    for (int i = 0; i < count; ++i)
        tracks.push_back(makeTrack(prefix + QString::number(i)));
    return tracks;
}

inline void setShowsRawValues(bool raw)
{
    // The standard store is shared, so the value stays until the next call.
    UserDefaults::standard().setBool(SettingsKey::DisplayRawDMXValues, raw);
}

// Animations arrive at once while a test runs.
class ZeroDurationTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;
};
