/*
 * Translates an incoming OSC message into a typed request, without carrying anything out. The
 * address is split at its slashes, the first part picks a family of addresses, and that family's
 * function reads the remaining parts and the arguments. An unknown address or an unusable argument
 * yields no request, so callers have a single failure case. Arguments pass through shared helpers
 * that drop missing and NaN values and bound levels, which leaves the family functions to deal
 * with the shape of the address.
 */
#include "remote/OSCAddressSpace.h"

#include "platform/foundation/NumberValue.h"
#include "remote/ApplicationCommand.h"
#include "remote/QTXOSCMessage.h"
#include "show/PlaybackDuration.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>

namespace {
// One command name: the code for each value it takes.
using CommandValues = std::map<int, int>;

const std::map<QString, CommandValues>& commandTable()
{
    using C = ApplicationCommand;
    // Built on the first call and shared afterwards. A value without an entry is no command:
    // "play" with 1 toggles playback, while "play" with 0, as a button may send on release, finds
    // nothing.
    static const std::map<QString, CommandValues> table = {
        {"mode", {{0, C::kControlsMode}, {1, C::kStacksMode}}},
        {"flow", {{1, C::kCoverFlowMode}}},
        {"playmodetoggle", {{1, C::kPlayModeToggle}}},
        {"setplaymode",
            {{0, C::kPlayCueOnce}, {1, C::kPlayMultiStack}, {2, C::kPlayAllOnce}, {3, C::kPlayLoop},
                {4, C::kPlayLoopMultiStack}}},
        {"shuffle", {{1, C::kShuffleStack}}},
        {"blackout", {{1, C::kMasterBlackout}}},
        {"enableall", {{1, C::kEnableAllTracks}}},
        {"disableall", {{1, C::kDisableAllTracks}}},
        {"lasteditable", {{1, C::kLastEditableCue}}},
        {"play", {{1, C::kPlaybackToggle}}},
        {"stop", {{1, C::kStop}}},
        {"next", {{1, C::kNext}}},
        {"previous", {{1, C::kPrevious}}},
        {"gotostart", {{1, C::kGoToStart}}},
        {"nextstack", {{1, C::kNextStack}}},
        {"previousstack", {{1, C::kPreviousStack}}},
    };
    return table;
}

// Elements are numbered from 1 in addresses; 0 and 1 both name the first. A part without
// leading digits reads as 0.
int indexFromPart(const QString& part)
{
    // Takes an optional sign and the ASCII digits after it: "3" gives 2, "12abc" gives 11, and
    // "-5" is raised to 0. A sign alone does not convert and counts as 0.
    qsizetype end = 0;
    if (end < part.size() && (part[end] == u'-' || part[end] == u'+'))
        ++end;
    while (end < part.size() && part[end].isDigit() && part[end].unicode() < 128)
        ++end;
    bool ok = false;
    // Read as a double so that a very long run of digits does not fail as an integer conversion
    // would; the result is then saturated to the int range.
    const double number = part.first(end).toDouble(&ok);
    return NumberValue::saturatedInt(std::max((ok ? number : 0.0) - 1.0, 0.0));
}

std::optional<double> argument(const QTXOSCMessage& message, int index)
{
    const QVariant value = message.argumentAtIndex(index);
    if (!value.isValid())
        return std::nullopt;
    const double number = NumberValue::of(value);
    // NaN is dropped here because neither the clamp nor the integer conversion of the callers
    // could give it a meaning. Infinity passes, so a caller that needs a finite number must test
    // for it.
    if (std::isnan(number))
        return std::nullopt;
    return number;
}

// A value bounded to 0..1.
std::optional<float> unitArgument(const QTXOSCMessage& message, int index)
{
    const std::optional<double> number = argument(message, index);
    if (!number)
        return std::nullopt;
    // Out-of-range values are bounded and not refused: 1.5 becomes 1.0 and -2 becomes 0.0.
    return float(std::clamp(*number, 0.0, 1.0));
}

std::optional<int> intArgument(const QTXOSCMessage& message, int index)
{
    const std::optional<double> number = argument(message, index);
    if (!number)
        return std::nullopt;
    return NumberValue::saturatedInt(*number);
}

// A toggle acts on a non-zero value (a button sending 1 on press and 0 on release toggles
// once).
bool toggles(const QTXOSCMessage& message)
{
    const std::optional<int> value = intArgument(message, 0);
    return value && *value != 0;
}

std::optional<OSCRequest> trackColorRequest(int track, const QStringList& parts, const QTXOSCMessage& message)
{
    if (parts.size() < 4)
        return std::nullopt;
    // Anything but "scolor" counts as the end colour; trackRequest() calls this for "scolor" and
    // "ecolor" only.
    const OSCColorEnd end = parts[2] == u"scolor" ? OSCColorEnd::start : OSCColorEnd::end;
    const QString& component = parts[3];
    // The channels start out empty, and those left empty are ones the message did not set.
    OSCTrackColor request{track, end, {}, {}, {}};
    if (component == u"rgba") {
        // The start colour's rgba row is known and changes nothing.
        if (end == OSCColorEnd::start || message.numberOfArguments() == 0)
            return std::nullopt;
        std::optional<float>* channels[] = {&request.red, &request.green, &request.blue};
        // Fewer than three arguments set only the leading channels, so two values give red and
        // green. A fourth argument is ignored.
        for (int i = 0; i < 3 && i < message.numberOfArguments(); ++i) {
            *channels[i] = unitArgument(message, i);
            // One unusable value refuses the whole request, so a colour is not applied in part.
            if (!*channels[i])
                return std::nullopt;
        }
        return request;
    }
    std::optional<float>* channel = component == u"r" ? &request.red
        : component == u"g"                           ? &request.green
        : component == u"b"                           ? &request.blue
                                                      : nullptr;
    if (!channel)
        return std::nullopt;
    *channel = unitArgument(message, 0);
    // A single-channel row needs its value; without one there would be nothing to set.
    if (!*channel)
        return std::nullopt;
    return request;
}

std::optional<OSCRequest> trackRequest(const QStringList& parts, const QTXOSCMessage& message)
{
    // Guarantees the number and the row name that are read next; rows needing more parts check for
    // themselves.
    if (parts.size() < 3)
        return std::nullopt;
    const int track = indexFromPart(parts[1]);
    const QString& row = parts[2];
    if (row == u"fader") {
        if (const auto level = unitArgument(message, 0))
            return OSCTrackLevel{track, *level};
    } else if (row == u"scolor" || row == u"ecolor") {
        return trackColorRequest(track, parts, message);
    } else if (row == u"xy") {
        const auto x = unitArgument(message, 0);
        const auto y = unitArgument(message, 1);
        // A y that is sent must be a number.
        if (x && (y || message.numberOfArguments() < 2))
            return OSCTrackPosition{track, *x, y};
    } else if (row == u"bo") {
        if (toggles(message))
            return OSCTrackBlackoutToggle{track};
    } else if (row == u"so") {
        if (toggles(message))
            return OSCTrackSoloToggle{track};
    }
    // Reached by unknown rows and also by known rows whose argument was unusable or, for the
    // toggles, zero.
    return std::nullopt;
}

std::optional<OSCRequest> stackRequest(const QStringList& parts, const QTXOSCMessage& message)
{
    if (parts.size() < 3)
        return std::nullopt;
    const int stack = indexFromPart(parts[1]);
    const QString& row = parts[2];
    // Activation looks at no argument, so a button sending 1 on press and 0 on release makes the
    // request twice.
    if (row == u"activate")
        return OSCStackActivation{stack};
    if (row == u"playfader") {
        // A play fader without arguments means position 0, whereas an argument that is present but
        // unusable is refused.
        if (message.numberOfArguments() == 0)
            return OSCStackPlayFader{stack, 0.0f};
        if (const auto position = unitArgument(message, 0))
            return OSCStackPlayFader{stack, *position};
        return std::nullopt;
    }
    if (row != u"cue")
        return std::nullopt;
    // value() returns an empty string when the part is absent, which reads as the first item; the
    // length tests below then refuse such an address.
    const int item = indexFromPart(parts.value(3));
    // "/stacks/2/cue/5/go" has five parts and gives stack 1, item 4. The empty time keeps it
    // distinct from a fade time of 0.
    if (parts.size() == 5 && parts[4] == u"go")
        return OSCStackGo{stack, item, std::nullopt};
    // Only the number of parts and the last one are tested; the part before "fadetime" may be
    // anything.
    if (parts.size() == 6 && parts[5] == u"fadetime") {
        if (message.numberOfArguments() == 0)
            return OSCStackGo{stack, item, 0.0f};
        const std::optional<double> seconds = argument(message, 0);
        // Infinity gets past argument(), so it is refused here before the time is bounded.
        if (!seconds || !std::isfinite(*seconds))
            return std::nullopt;
        return OSCStackGo{stack, item, PlaybackDuration::bounded(*seconds)};
    }
    return std::nullopt;
}

std::optional<OSCRequest> commandRequest(const QStringList& parts, const QTXOSCMessage& message)
{
    if (parts.size() < 2)
        return std::nullopt;
    const QString& name = parts[1];
    // The two continuous controls are handled before the table, since their argument is a position
    // and not a value to look up.
    if (name == u"masterlevel") {
        if (const auto level = unitArgument(message, 0))
            return OSCMasterLevel{*level};
        return std::nullopt;
    }
    if (name == u"cuescrub") {
        if (const auto position = unitArgument(message, 0))
            return OSCCueScrub{*position};
        return std::nullopt;
    }
    const auto command = commandTable().find(name);
    // A command without a numeric argument is refused, even if its row has only one value.
    const std::optional<int> value = intArgument(message, 0);
    if (command == commandTable().end() || !value)
        return std::nullopt;
    const auto code = command->second.find(*value);
    if (code == command->second.end())
        return std::nullopt;
    return OSCCommand{code->second};
}
} // namespace

std::optional<OSCRequest> OSCAddressSpace::requestFor(const QTXOSCMessage& message)
{
    // "/tracks/3/fader" splits into "", "tracks", "3" and "fader". An address without any slash
    // gives a single part and is refused.
    QStringList parts = message.addressString().split(u'/');
    if (parts.size() < 2)
        return std::nullopt;
    // The text before the leading "/".
    parts.removeFirst();
    const QString& root = parts[0];
    if (root == u"tracks")
        return trackRequest(parts, message);
    if (root == u"cues") {
        // The toggle test makes a button's release, sent as 0, produce no request.
        if (parts.size() >= 2 && toggles(message))
            return OSCCueToggle{indexFromPart(parts[1])};
        return std::nullopt;
    }
    if (root == u"stacks")
        return stackRequest(parts, message);
    if (root == u"command")
        return commandRequest(parts, message);
    return std::nullopt;
}

bool OSCAddressSpace::setsALevel(const QTXOSCMessage& message)
{
    // The message is fully translated first, so one with a level address but an unusable argument
    // does not count. Play faders and the cue scrub are not counted as levels either.
    const std::optional<OSCRequest> request = requestFor(message);
    return request
        && (std::holds_alternative<OSCTrackLevel>(*request) || std::holds_alternative<OSCTrackColor>(*request)
            || std::holds_alternative<OSCTrackPosition>(*request) || std::holds_alternative<OSCMasterLevel>(*request));
}
