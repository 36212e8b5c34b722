#pragma once

#include <QByteArray>

// One MIDI message: a status byte and its data bytes. Byte 1 is the number (note,
// controller, program), byte 2 the value. Nothing is read past the bytes it holds: a byte the
// message lacks reads as 0, so a two-byte message (program change, channel pressure) carries
// the value 0.
class MIDIMessage {
public:
    static constexpr quint8 kNoteOff = 0x80;
    static constexpr quint8 kNoteOn = 0x90;
    static constexpr quint8 kPolyPressure = 0xA0;
    static constexpr quint8 kControlChange = 0xB0;
    static constexpr quint8 kProgramChange = 0xC0;
    static constexpr quint8 kChannelPressure = 0xD0;
    static constexpr quint8 kPitchChange = 0xE0;
    static constexpr quint8 kSystemExclusive = 0xF0;
    static constexpr quint8 kEndOfExclusive = 0xF7;
    static constexpr quint8 kFirstRealTime = 0xF8;
    // A learned message is kept as exactly this many bytes, zero-filled.
    static constexpr int kLearnedLength = 4;

    explicit MIDIMessage(QByteArray bytes)
        : bytes_(std::move(bytes))
    {
    }

    const QByteArray& bytes() const { return bytes_; }
    int size() const { return int(bytes_.size()); }
    quint8 byteAt(int index) const { return index < bytes_.size() ? quint8(bytes_[index]) : 0; }
    quint8 status() const { return byteAt(0); }
    quint8 kind() const { return status() & 0xF0; }
    // 1 to 16, for voice messages.
    int channel() const { return (status() & 0x0F) + 1; }
    quint8 number() const { return byteAt(1); }
    quint8 value() const { return byteAt(2); }
    // The value as a position from 0.0 to 1.0.
    float position() const { return float(value()) / 127.0f; }
    bool isSystem() const { return status() >= kSystemExclusive; }
    // A note-off, or a note-on with value 0.
    bool isNoteOff() const { return kind() == kNoteOff || (kind() == kNoteOn && value() == 0); }
    // What button-like assignments act on: every message but a note-off.
    bool isTrigger() const { return !isNoteOff(); }

    // Whether a voice message passes the listen channel (1 to 16, or 0 for every channel).
    bool isOnListenChannel(int listenChannel) const { return listenChannel == 0 || listenChannel == channel(); }
    // Whether this message is the learned one: same kind and number, and with
    // `channelDependent` the same channel. A side without a number byte matches nothing.
    bool matches(const QByteArray& learned, bool channelDependent) const;
    // The message as it is stored when learned.
    QByteArray learnedRecord() const;

private:
    QByteArray bytes_;
};
