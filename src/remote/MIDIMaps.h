#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

// Learned message bytes by key.
using MIDIMessageMap = std::map<QString, QByteArray>;
// Per item (a track or a stack, by index): learned message bytes by control.
using MIDIControlMap = std::map<QString, MIDIMessageMap>;

// The four maps of learned MIDI assignments. Each is shared: whoever holds one (the play
// screen holds the stack-fader map) sees learning change it in place. Every key is a
// decimal index or command code.
struct MIDIMaps {
    std::shared_ptr<MIDIMessageMap> globals = std::make_shared<MIDIMessageMap>(); // command code
    std::shared_ptr<MIDIControlMap> faders = std::make_shared<MIDIControlMap>(); // flattened track index
    std::shared_ptr<MIDIControlMap> playFaders = std::make_shared<MIDIControlMap>(); // stack index
    std::shared_ptr<MIDIMessageMap> cueButtons = std::make_shared<MIDIMessageMap>(); // cue index
};

// The control keys inside the track-fader and stack-fader maps.
namespace MIDIControlKey {
inline const QString kValue = QStringLiteral("Value");
inline const QString kXValue = QStringLiteral("XValue");
inline const QString kYValue = QStringLiteral("YValue");
inline const QString kBlackout = QStringLiteral("Blackout");
inline const QString kSolo = QStringLiteral("Solo");
// "1Color1" to "1Color4" (start colour), "0Color1" to "0Color4" (end colour).
inline QString color(bool startColor, int channel)
{
    return QStringLiteral("%1Color%2").arg(startColor ? 1 : 0).arg(channel);
}
inline const QString kActivate = QStringLiteral("Activate");
inline const QString kPlayFader = QStringLiteral("PlayFader");
inline const QString kFadeSpeed = QStringLiteral("FadeSpeed");
inline const QString kHoldTime = QStringLiteral("HoldTime");
} // namespace MIDIControlKey
