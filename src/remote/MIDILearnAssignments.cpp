/*
 * Writes a learned message into the map for its kind of control and then posts a notification that
 * the selected map has changed. Command, cue and most stack assignments first remove the same
 * message from their map, so that it triggers one entry there. Track controls and play faders skip
 * this and may share a message.
 */
#include "remote/MIDILearnAssignments.h"

#include "platform/foundation/NotificationCenter.h"
#include "remote/MIDIMessage.h"

namespace {

void removeSameMessage(MIDIMessageMap& map, const MIDIMessage& message, bool channelDependent)
{
    std::erase_if(map, [&](const auto& entry) { return message.matches(entry.second, channelDependent); });
}

// Returns nothing outside the list: with four keys, 0 to 3 are valid, while -1 and 4 are not.
std::optional<QString> keyAt(int index, std::initializer_list<QString> keys)
{
    if (index < 0 || index >= int(keys.size()))
        return std::nullopt;
    return *(keys.begin() + index);
}

void stored()
{
    // Posted after the map is written, so observers find the new record in it.
    NotificationCenter::defaultCenter().post(MIDILearnAssignments::kUpdateSelectedMapNotification);
}

} // namespace

void MIDILearnAssignments::assignToAppCommand(
    const MIDIMaps& maps, const QByteArray& bytes, const QString& commandKey, bool channelDependent)
{
    const MIDIMessage message(bytes);
    // Must come before the new record is stored, or the sweep could remove that record too.
    removeSameMessage(*maps.globals, message, channelDependent);
    (*maps.globals)[commandKey] = message.learnedRecord();
    stored();
}

void MIDILearnAssignments::assignToMixerCue(
    const MIDIMaps& maps, const QByteArray& bytes, int cueIndex, bool channelDependent)
{
    const MIDIMessage message(bytes);
    removeSameMessage(*maps.cueButtons, message, channelDependent);
    (*maps.cueButtons)[indexKey(cueIndex)] = message.learnedRecord();
    stored();
}

void MIDILearnAssignments::assignToStackControl(
    const MIDIMaps& maps, const QByteArray& bytes, int stackIndex, const QString& controlKey, bool channelDependent)
{
    const MIDIMessage message(bytes);
    // The sweep covers the controls of all stacks, play faders included. A note learned for
    // Activate on stack 0 and then on stack 2 remains only on stack 2.
    if (controlKey != MIDIControlKey::kPlayFader) {
        for (auto& [stack, controls] : *maps.playFaders)
            removeSameMessage(controls, message, channelDependent);
    }
    (*maps.playFaders)[indexKey(stackIndex)][controlKey] = message.learnedRecord();
    stored();
}

void MIDILearnAssignments::assignToTrackControl(
    const MIDIMaps& maps, const QByteArray& bytes, int trackIndex, const QString& controlKey)
{
    (*maps.faders)[indexKey(trackIndex)][controlKey] = MIDIMessage(bytes).learnedRecord();
    stored();
}

std::optional<QString> MIDILearnAssignments::axisKey(int axis)
{
    return keyAt(axis, {MIDIControlKey::kXValue, MIDIControlKey::kYValue});
}

std::optional<QString> MIDILearnAssignments::buttonKey(int button)
{
    return keyAt(button, {MIDIControlKey::kBlackout, MIDIControlKey::kSolo});
}

std::optional<QString> MIDILearnAssignments::stackControlKey(int index)
{
    // The order of this list defines the panel's control index: 0 is Activate, 1 the play fader, 2
    // the fade speed and 3 the hold time.
    return keyAt(index,
        {MIDIControlKey::kActivate, MIDIControlKey::kPlayFader, MIDIControlKey::kFadeSpeed, MIDIControlKey::kHoldTime});
}
