#pragma once

#include "remote/RemoteControlEvent.h"

#include <QString>

#include <optional>

// What a remote-control event asks of the console. In mixer mode play and stop switch the
// master output on and off; everything else performs a command.
class RemoteControlEventMap {
public:
    struct Action {
        enum class Kind { command, enableOutput, disableOutput };
        Kind kind;
        // The dispatcher's code, for a command.
        int code = -1;
        // The line to log first, or nothing.
        QString logLine;

        friend bool operator==(const Action&, const Action&) = default;
    };

    // Nothing for events of another type and for other subtypes.
    static std::optional<Action> actionFor(const RemoteControlEvent& event, bool stacksMode);
};
