#pragma once

#include "show/ShowTypes.h"

#include <QString>

// The title above the track detail panel: the shown item's name, marked while MIDI learn mode
// is on, else followed by the name of the editable cue the tracks belong to.
class TrackDetailTitle {
public:
    static QString forItem(const QString& itemName, bool inMIDILearnMode, const CuePtr& editableCue);
    // The title once learn mode ends: the learn mark gives way to the editable cue's name.
    static QString afterLearn(QString title, const CuePtr& editableCue);
    // The title of the learn toolbar when no track detail panel is shown.
    static QString learnModeTitle();

private:
    static QString cueSuffix(const CuePtr& editableCue);
};
