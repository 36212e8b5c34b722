#pragma once

#include "platform/foundation/Topic.h"
#include "show/ShowTypes.h"

// What the controller needs of a detail popover that asks to freeze a cue or make it editable
// again: the cue detail, or the stack item detail whose item's cue is meant. Posted as the
// object of "FreezeCueData" and "UnFreezeCueData" (as CueDetailScreen*).
class CueDetailScreen {
public:
    virtual ~CueDetailScreen() = default;

    virtual CuePtr representedCue() const = 0;
    // The popover shows a stack item, whose cue is taken from the tracks as they stand.
    virtual bool representsStackItem() const = 0;
    virtual void dismissPopover(bool animated) = 0;
};

namespace NotificationName {
// Posted by a cue detail popover when its cue took a new name or fade. Nothing on stage
// changes; the show has changes to save.
inline constexpr Topic<NoPayload> CueDetailDidChange{"CueDetailDidChange"};
} // namespace NotificationName
