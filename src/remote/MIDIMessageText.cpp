/*
 * Turns the raw bytes of a MIDI message into a short label. Both public methods wrap the bytes in
 * a MIDIMessage and let one classifier decide whether there is anything to name; when there is
 * not, they return the shared placeholder text. Otherwise they join the kind's name with the data
 * the message carries, putting the channel in front on request.
 */
#include "remote/MIDIMessageText.h"

#include "remote/MIDIMessage.h"

#include <optional>

const QString MIDIMessageText::noMessage = QStringLiteral("- - -");

namespace {

struct Kind {
    QString name;
    // The live text with the channel says "On" after the kind, except for notes.
    bool onAfterNameWithChannel;
};

std::optional<Kind> kindOf(const MIDIMessage& message)
{
    // The size test comes first so that the status of an empty message is not consulted.
    if (message.size() == 0 || message.status() < MIDIMessage::kNoteOff || message.isSystem())
        return std::nullopt;
    // Asked before the switch, so whatever isNoteOff() accepts reads "Note Off" whatever kind()
    // returns.
    if (message.isNoteOff())
        return Kind{QStringLiteral("Note Off"), false};
    switch (message.kind()) {
    case MIDIMessage::kNoteOn:
        return Kind{QStringLiteral("Note On"), false};
    case MIDIMessage::kPolyPressure:
        return Kind{QStringLiteral("Poly Pressure"), true};
    case MIDIMessage::kControlChange:
        return Kind{QStringLiteral("Control Change"), true};
    case MIDIMessage::kProgramChange:
        return Kind{QStringLiteral("Program Change"), true};
    case MIDIMessage::kChannelPressure:
        return Kind{QStringLiteral("Channel Pressure"), true};
    default:
        return Kind{QStringLiteral("Pitch Change"), true};
    }
}

QString channelPrefix(const MIDIMessage& message)
{
    return QStringLiteral("Ch %1 ").arg(message.channel());
}

} // namespace

QString MIDIMessageText::liveDescription(const QByteArray& bytes, bool channelShown)
{
    const MIDIMessage message(bytes);
    const auto kind = kindOf(message);
    if (!kind)
        return noMessage;
    QString text = kind->name;
    if (channelShown)
        text = channelPrefix(message) + text + (kind->onAfterNameWithChannel ? QStringLiteral(" On") : QString());
    // With the channel shown, controller 7 at value 100 on channel 1 reads "Ch 1 Control Change On
    // 7 100".
    return QStringLiteral("%1 %2 %3").arg(text).arg(message.number()).arg(message.value());
}

QString MIDIMessageText::savedDescription(const QByteArray& bytes, bool channelShown)
{
    const MIDIMessage message(bytes);
    const auto kind = kindOf(message);
    if (!kind)
        return noMessage;
    return QStringLiteral("%1%2 %3")
        .arg(channelShown ? channelPrefix(message) : QString(), kind->name)
        .arg(message.number());
}
