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

QString StackTransport::notificationFor(Command command, const Situation& s)
{
    switch (command) {
    case Command::Play:
        // A second run never starts from here: the engine restarts a running one itself.
        return s.cueAddEnabled && playable(s) && !s.playing ? QString(NotificationName::StartCueStackPlayback)
                                                            : QString();
    case Command::Stop:
        // A running playback always hears the stop, whatever the lists show by now.
        return playable(s) || s.playing ? QString(NotificationName::StopCueStackPlayback) : QString();
    case Command::Forward: {
        const bool inStack = unsigned(s.selectedCueIndex) <= unsigned(s.selectedStackItemCount - 1);
        return notEditing(s) && playable(s) && inStack ? QString(NotificationName::ForwardInCueStack) : QString();
    }
    case Command::Backward:
        return playable(s) ? QString(NotificationName::BackwardInCueStack) : QString();
    case Command::Reset:
        return notEditing(s) && playable(s) ? QString(NotificationName::ResetCueStackPlayback) : QString();
    case Command::ResetAll:
        return notEditing(s) && s.stackCount > 0 ? QString(NotificationName::ResetAllCueStacksPlayback) : QString();
    }
    return {};
}
