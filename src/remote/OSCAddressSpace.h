#pragma once

#include "remote/OSCRequest.h"

#include <QString>

#include <optional>

class QTXOSCMessage;

// The console's OSC address space: /tracks, /cues, /stacks and /command. It turns a message
// into the request it makes, and gives the arithmetic the console applies to it. Whether a
// request fits the console's state (mode, lock, counts) is the console's to check.
class OSCAddressSpace {
public:
    // Nothing for a message the console ignores: an unknown or incomplete address, a missing
    // argument, a toggle sent 0, a command value the command does not take, or NaN where a
    // value is needed.
    static std::optional<OSCRequest> requestFor(const QTXOSCMessage& message);

    // A track's power for a level 0..1 within its range; an inverted range counts down.
    static float trackPower(float level, float rangeLo, float rangeHi);
    // The item a position 0..1 picks among count items (nearest, halves to even); nothing
    // without items.
    static std::optional<int> itemIndex(float position, int count);
    // The master level as its button shows it, e.g. "75%".
    static QString masterLevelTitle(float level);
};
