#include "remote/RemoteControlEventMap.h"

#include "remote/ApplicationCommand.h"

std::optional<RemoteControlEventMap::Action> RemoteControlEventMap::actionFor(
    const RemoteControlEvent& event, bool stacksMode)
{
    using Kind = Action::Kind;
    using C = ApplicationCommand;
    if (event.type != RemoteControlEvent::remoteControlType)
        return std::nullopt;
    switch (event.subtype) {
    case RemoteControlEvent::play:
        return stacksMode ? Action {Kind::command, C::play, "Play"} : Action {Kind::enableOutput, -1, "Play"};
    case RemoteControlEvent::pause:
        return Action {Kind::command, C::stop, "Pause"};
    case RemoteControlEvent::stop:
        return stacksMode ? Action {Kind::command, C::stop, "Stop"} : Action {Kind::disableOutput, -1, "Stop"};
    case RemoteControlEvent::togglePlayPause:
        return Action {Kind::command, stacksMode ? C::playbackToggle : C::masterBlackout, {}};
    case RemoteControlEvent::nextTrack:
        return Action {Kind::command, C::next, {}};
    case RemoteControlEvent::previousTrack:
        return Action {Kind::command, C::previous, {}};
    default:
        return std::nullopt;
    }
}
