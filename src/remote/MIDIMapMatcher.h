#pragma once

#include "remote/MIDIMaps.h"
#include "remote/MIDIMessage.h"

#include <functional>
#include <optional>
#include <vector>

// Finds what a received message does through the learned maps, without doing it: the cue
// button it toggles, the stack it activates or the cue its play fader selects, the global
// command it triggers and the track controls it moves. Button-like entries answer only to
// trigger messages; value-like entries to every matching message. Keys that are no index,
// or an index past the items there are, are skipped.
class MIDIMapMatcher {
public:
    MIDIMapMatcher(const MIDIMaps& maps, bool channelDependent)
        : maps_(maps)
        , channelDependent_(channelDependent)
    {
    }

    // The first cue button the message toggles.
    std::optional<int> cueButton(const MIDIMessage& message, int cueCount) const;

    struct StackState {
        int stackCount = 0;
        int selectedStackIndex = 0;
        int selectedCueIndex = 0;
        // Cues of the selected stack.
        int selectedStackCueCount = 0;
        bool playFadersFlipped = false;
    };
    struct StackAction {
        enum class Kind { Activate, PlayFader } kind;
        // The stack to activate, or the cue the selected stack's play fader selects.
        int index;
        friend bool operator==(const StackAction&, const StackAction&) = default;
    };
    std::optional<StackAction> stackAction(const MIDIMessage& message, const StackState& state) const;

    struct GlobalCommand {
        int code;
        // Value commands act on every message, the others only on triggers; a matching
        // command that does not act still ends the handling.
        bool acts;
        friend bool operator==(const GlobalCommand&, const GlobalCommand&) = default;
    };
    std::optional<GlobalCommand> globalCommand(const MIDIMessage& message) const;

    struct TrackControl {
        int trackIndex;
        QString controlKey;
        friend bool operator==(const TrackControl&, const TrackControl&) = default;
    };
    // Every track control the message moves, each track's in the order they act: level,
    // Y, colours, blackout and solo (the buttons only for a value above 0). Which controls a
    // track has depends on its fixture type.
    std::vector<TrackControl> trackControls(
        const MIDIMessage& message, int trackCount, const std::function<int(int trackIndex)>& fixtureTypeOf) const;

    static bool isValueCommand(int code);

private:
    bool matches(const MIDIMessage& message, const MIDIMessageMap& entries, const QString& key) const;

    const MIDIMaps& maps_;
    const bool channelDependent_;
};
