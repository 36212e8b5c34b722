/*
 * Maps a playback command and a snapshot of the screen to the topic to post, without changing
 * state or posting anything itself. Two shared tests, a playable selection and no editing in
 * progress, are combined as each command needs.
 */
#include "cues/StackTransport.h"

#include "show/NotificationNames.h"

bool StackTransport::playable(const Situation& s)
{
    return s.stackCount > 0 && s.selectedStackIndex >= 0 && s.selectedStackIndex < s.stackCount
        && s.selectedStackItemCount > 0;
}

bool StackTransport::notEditing(const Situation& s)
{
    return s.cueAddEnabled && s.stackAddEnabled;
}

std::optional<Topic<NoPayload>> StackTransport::notificationFor(Command command, const Situation& s)
{
    switch (command) {
    case Command::Play:
        // A second run never starts from here: the engine restarts a running one itself.
        return s.cueAddEnabled && playable(s) && !s.playing ? std::optional(NotificationName::StartCueStackPlayback)
                                                            : std::nullopt;
    case Command::Stop:
        // A running playback always hears the stop, whatever the lists show by now.
        return playable(s) || s.playing ? std::optional(NotificationName::StopCueStackPlayback) : std::nullopt;
    case Command::Forward: {
        // The unsigned comparison checks both ends at once: with 3 items, 0 to 2 pass, while -1
        // wraps to a huge number and fails. With 0 items the limit itself wraps and lets
        // everything through, so playable() has to be tested as well.
        const bool inStack = unsigned(s.selectedCueIndex) <= unsigned(s.selectedStackItemCount - 1);
        return notEditing(s) && playable(s) && inStack ? std::optional(NotificationName::ForwardInCueStack)
                                                       : std::nullopt;
    }
    case Command::Backward:
        return playable(s) ? std::optional(NotificationName::BackwardInCueStack) : std::nullopt;
    case Command::Reset:
        return notEditing(s) && playable(s) ? std::optional(NotificationName::ResetCueStackPlayback) : std::nullopt;
    case Command::ResetAll:
        // Needs no selection, only one stack or more.
        return notEditing(s) && s.stackCount > 0 ? std::optional(NotificationName::ResetAllCueStacksPlayback)
                                                 : std::nullopt;
    }
    return std::nullopt;
}
