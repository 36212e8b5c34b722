#pragma once

#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/ShowTypes.h"

#include <memory>
#include <vector>

// The marks of the select-cues list: the cues to append to the stack are marked in the
// cues themselves, so that they survive a reload of the list.
class SelectCuesList {
public:
    using Items = std::vector<std::shared_ptr<QTXOstrellaCueStackItem>>;

    explicit SelectCuesList(const CueList& cues)
        : cues_(cues)
    {
    }

    static bool fromTracksEnabled(int trackCount) { return trackCount >= 1; }
    static bool recordInputEnabled(bool nodeInputEnabled, bool nodeEnabled) { return nodeInputEnabled && nodeEnabled; }

    // Marks or unmarks the cue of the row; returns whether any cue is marked afterwards.
    bool toggle(int row);
    bool anyMarked() const;
    // Items for the marked cues, in list order; the marks are cleared.
    Items takeMarked();
    // An item for the cue just recorded (the last of the list); the marks are cleared.
    Items takeNewest();
    void clearMarks();

private:
    const CueList& cues_;
};
