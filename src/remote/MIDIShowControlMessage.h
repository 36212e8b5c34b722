#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A MIDI Show Control command read from a System Exclusive message: universal real-time
// (byte 1) with the Show Control sub-identifier (byte 3), device identifier (byte 2), command
// format (byte 4), command (byte 5), for a timed GO its time (seconds byte 8, frames byte 9),
// and the data fields (cue number, cue list, cue path), each ended by 0x00, from byte 6 on
// (byte 11 for a timed GO). Nothing is read past the message.
class MIDIShowControlMessage {
public:
    enum class Command : quint8 { Go = 1, Stop, Resume, TimedGo, Load, Set, Fire, AllOff, Restore, Reset, GoOff };
    static constexpr int kAllDevices = 127;

    // Where a GO, timed GO or LOAD points: stack and cue, counted from 0.
    struct Target {
        int stackIndex;
        int cueIndex;
        friend bool operator==(const Target&, const Target&) = default;
    };

    // Nothing when the message carries no Show Control command: another kind of System
    // message (time code, a maker's own), shorter than the command byte, or command format 0.
    static std::optional<MIDIShowControlMessage> parse(const QByteArray& message);

    int deviceID() const { return byteAt(kDeviceIndex); }
    int commandFormat() const { return byteAt(kFormatIndex); }
    int command() const { return byteAt(kCommandIndex); }
    bool isCommand(Command which) const { return command() == int(which); }
    // Digits and "." of each field.
    const QStringList& fields() const { return fields_; }
    // Whether a console with this device identifier is addressed.
    bool isAddressedTo(int consoleDeviceID) const;
    // With two or more fields; nothing with fewer.
    std::optional<Target> target() const;
    // Seconds plus frames at 30 per second rounded to the nearest tenth.
    float timedGoLength() const;
    // FIRE's macro number: the byte where the fields begin.
    int macroNumber() const { return byteAt(kFieldsIndex); }
    // The text the status label shows for the command; empty for unknown commands.
    QString statusText() const;

    // The leading whole number of a field: "12.5" is 12, "" is 0.
    static int leadingInteger(const QString& field);

private:
    static constexpr int kUniversalIndex = 1;
    static constexpr quint8 kUniversalRealTime = 0x7F;
    static constexpr int kDeviceIndex = 2;
    static constexpr int kSubIDIndex = 3;
    static constexpr quint8 kShowControlSubID = 0x02;
    static constexpr int kFormatIndex = 4;
    static constexpr int kCommandIndex = 5;
    static constexpr int kFieldsIndex = 6;
    static constexpr int kSecondsIndex = 8;
    static constexpr int kFramesIndex = 9;
    static constexpr int kTimedGoFieldsIndex = 11;

    explicit MIDIShowControlMessage(QByteArray bytes);
    int byteAt(int index) const { return index < bytes_.size() ? quint8(bytes_[index]) : 0; }
    void parseFields();

    QByteArray bytes_;
    QStringList fields_;
};
