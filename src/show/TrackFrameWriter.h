#pragma once

#include "show/DmxFrame.h"

class QTXOstrellaOutTrack;

// Writes tracks into a DMX frame the way the output does; provided by the output engine so
// that cues recorded from the tracks hold the same bytes the output would send.
class TrackFrameWriter {
public:
    virtual ~TrackFrameWriter() = default;

    // Writes one track's channels (a forced build), raising the output's channel count in use.
    virtual void writeTrack(DmxFrame& frame, QTXOstrellaOutTrack& track) = 0;
    // A blacked-out track: writes nothing, but raises the count by the channels it has patched,
    // so that they are recorded as zeros.
    virtual void countTrack(QTXOstrellaOutTrack& track) = 0;
    virtual int outputChannelCount() const = 0;
    virtual void setOutputChannelCount(int count) = 0;
};
