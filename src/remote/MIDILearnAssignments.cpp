#include "remote/MIDILearnAssignments.h"

#include "platform/foundation/NotificationCenter.h"
#include "remote/MIDIMessage.h"

const QString MIDILearnAssignments::updateSelectedMapNotification = QStringLiteral("UpdateSelectedMIDIMap");

namespace {

void removeSameMessage(MIDIMessageMap& map, const MIDIMessage& message, bool channelDependent)
{
    std::erase_if(map, [&](const auto& entry) { return message.matches(entry.second, channelDependent); });
}

void stored()
{
    NotificationCenter::defaultCenter().post(MIDILearnAssignments::updateSelectedMapNotification);
}

} // namespace

void MIDILearnAssignments::assignToAppCommand(const MIDIMaps& maps, const QByteArray& bytes, const QString& commandKey,
    bool channelDependent)
{
    const MIDIMessage message(bytes);
    removeSameMessage(*maps.globals, message, channelDependent);
    (*maps.globals)[commandKey] = message.learnedRecord();
    stored();
}

void MIDILearnAssignments::assignToMixerCue(const MIDIMaps& maps, const QByteArray& bytes, int cueIndex,
    bool channelDependent)
{
    const MIDIMessage message(bytes);
    removeSameMessage(*maps.cueButtons, message, channelDependent);
    (*maps.cueButtons)[indexKey(cueIndex)] = message.learnedRecord();
    stored();
}

void MIDILearnAssignments::assignToStackControl(const MIDIMaps& maps, const QByteArray& bytes, int stackIndex,
    const QString& controlKey, bool channelDependent)
{
    const MIDIMessage message(bytes);
    if (controlKey != MIDIControlKey::playFader) {
        for (auto& [stack, controls] : *maps.playFaders)
            removeSameMessage(controls, message, channelDependent);
    }
    (*maps.playFaders)[indexKey(stackIndex)][controlKey] = message.learnedRecord();
    stored();
}

void MIDILearnAssignments::assignToTrackControl(const MIDIMaps& maps, const QByteArray& bytes, int trackIndex,
    const QString& controlKey)
{
    (*maps.faders)[indexKey(trackIndex)][controlKey] = MIDIMessage(bytes).learnedRecord();
    stored();
}

std::optional<QString> MIDILearnAssignments::axisKey(int axis)
{
    if (axis == 0)
        return MIDIControlKey::xValue;
    if (axis == 1)
        return MIDIControlKey::yValue;
    return std::nullopt;
}

std::optional<QString> MIDILearnAssignments::buttonKey(int button)
{
    if (button == 0)
        return MIDIControlKey::blackout;
    if (button == 1)
        return MIDIControlKey::solo;
    return std::nullopt;
}

std::optional<QString> MIDILearnAssignments::stackControlKey(int index)
{
    switch (index) {
    case 0:
        return MIDIControlKey::activate;
    case 1:
        return MIDIControlKey::playFader;
    case 2:
        return MIDIControlKey::fadeSpeed;
    case 3:
        return MIDIControlKey::holdTime;
    default:
        return std::nullopt;
    }
}
