#pragma once

#include <QByteArray>
#include <QString>

// The short texts that describe a MIDI message: the live text of a message just received
// (kind, number and value) and the text of a learned one (kind and number). With
// `channelShown` (maps that tell channels apart) the texts name the channel.
class MIDIMessageText {
public:
    // The text of anything that is not a channel-voice message.
    static const QString noMessage;

    static QString liveDescription(const QByteArray& message, bool channelShown);
    static QString savedDescription(const QByteArray& learned, bool channelShown);
};
