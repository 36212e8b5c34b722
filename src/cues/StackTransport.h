#pragma once

#include "platform/foundation/Topic.h"

#include <optional>

// What the stack playback bar's commands test before they post to the engine. The screen
// fills a Situation from its panes and posts the notification named here, if any.
class StackTransport {
public:
    enum class Command { Play, Stop, Forward, Backward, Reset, ResetAll };

    struct Situation {
        int stackCount = 0;
        int selectedStackIndex = 0;
        int selectedStackItemCount = 0;
        // The cue list's selection.
        int selectedCueIndex = 0;
        // A stack is shown and its items are not being edited.
        bool cueAddEnabled = false;
        // No list is being edited.
        bool stackAddEnabled = false;
        // The playback thread runs.
        bool playing = false;
    };

    // The selected stack exists and has items.
    static bool playable(const Situation& situation);
    static bool notEditing(const Situation& situation);
    // The topic the command posts, or none when it does nothing.
    static std::optional<Topic<NoPayload>> notificationFor(Command command, const Situation& situation);
};
