#pragma once

#include "remote/OSCRequest.h"

#include <optional>

class QTXOSCMessage;

// The console's OSC address space: /tracks, /cues, /stacks and /command. It turns a message
// into the request it makes; whether a request fits the console's state (mode, lock, counts)
// is the console's to check.
class OSCAddressSpace {
public:
    // Nothing for a message the console ignores: an unknown or incomplete address, a missing
    // argument, a toggle sent 0, a command value the command does not take, or NaN where a
    // value is needed.
    static std::optional<OSCRequest> requestFor(const QTXOSCMessage& message);
    // Whether the message sets one independent value (a fader, a colour, a position, the
    // master): only then may a newer value of its address stand for it. Buttons, commands and
    // the cue scrub and play fader, which recall a cue and so change what a level edits, never.
    static bool setsALevel(const QTXOSCMessage& message);
};
