#pragma once

#include "platform/foundation/Topic.h"
#include "remote/MIDIMaps.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <optional>

// Stores a learned message in the maps, each map with its own rule for a message that is
// already learned elsewhere in it, then posts "UpdateSelectedMIDIMap" so that the selected
// map file is written at once. The message is stored as its learned record.
class MIDILearnAssignments {
public:
    static constexpr Topic<NoPayload> kUpdateSelectedMapNotification{"UpdateSelectedMIDIMap"};

    // A message triggers at most one command: it leaves every other command first.
    static void assignToAppCommand(
        const MIDIMaps& maps, const QByteArray& message, const QString& commandKey, bool channelDependent);
    // A message triggers at most one cue button.
    static void assignToMixerCue(const MIDIMaps& maps, const QByteArray& message, int cueIndex, bool channelDependent);
    // Activate, fade speed and hold time take the message from every control of every
    // stack; the play fader takes it without, so several stacks can share one fader.
    static void assignToStackControl(const MIDIMaps& maps, const QByteArray& message, int stackIndex,
        const QString& controlKey, bool channelDependent);
    // Track controls never drop anything: one message may move many.
    static void assignToTrackControl(
        const MIDIMaps& maps, const QByteArray& message, int trackIndex, const QString& controlKey);

    // The control key of an X/Y axis (0 X, 1 Y), a track button (0 blackout, 1 solo) or a
    // stack control (0 activate, 1 play fader, 2 fade speed, 3 hold time); nothing otherwise.
    static std::optional<QString> axisKey(int axis);
    static std::optional<QString> buttonKey(int button);
    static std::optional<QString> stackControlKey(int index);

    static QString indexKey(int index) { return QString::number(index); }
};
