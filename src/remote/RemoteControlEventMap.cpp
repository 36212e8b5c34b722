/*
 * Translates a remote-control event into an action for the caller to carry out; nothing is
 * performed or logged here. The subtype picks the action, and for play, stop and toggle stacksMode
 * picks between stack playback and the master output.
 */
#include "remote/RemoteControlEventMap.h"

#include "remote/ApplicationCommand.h"

std::optional<RemoteControlEventMap::Action> RemoteControlEventMap::actionFor(
    const RemoteControlEvent& event, bool stacksMode)
{
    using Kind = Action::Kind;
    using C = ApplicationCommand;
    if (event.type != RemoteControlEvent::kRemoteControlType)
        return std::nullopt;
    switch (event.subtype) {
    case RemoteControlEvent::kPlay:
        return stacksMode ? Action{Kind::command, C::kPlay, "Play"} : Action{Kind::enableOutput, -1, "Play"};
    case RemoteControlEvent::kPause:
        // Pause ignores the mode: it sends the kStop command in mixer mode too, where Stop
        // disables the output instead.
        return Action{Kind::command, C::kStop, "Pause"};
    case RemoteControlEvent::kStop:
        return stacksMode ? Action{Kind::command, C::kStop, "Stop"} : Action{Kind::disableOutput, -1, "Stop"};
    case RemoteControlEvent::kTogglePlayPause:
        return Action{Kind::command, stacksMode ? C::kPlaybackToggle : C::kMasterBlackout, {}};
    case RemoteControlEvent::kNextTrack:
        return Action{Kind::command, C::kNext, {}};
    case RemoteControlEvent::kPreviousTrack:
        return Action{Kind::command, C::kPrevious, {}};
    default:
        return std::nullopt;
    }
}
