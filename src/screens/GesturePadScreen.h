#pragma once

#include "show/ShowTypes.h"

#include <QString>

// What the controller needs of the full-screen gesture pad: the caption of the last gesture
// and the active cue's name, picture and position. Without an open pad the calls do nothing.
class GesturePadScreen {
public:
    virtual ~GesturePadScreen() = default;

    // Shows the caption at once; it fades out a moment later.
    virtual void setGestureCommandName(const QString& name) = 0;
    // An empty value empties its view; the picture is the cue's (none without a cue).
    virtual void setCueInfo(const QString& name, const CuePtr& cue, const QString& count) = 0;
};
