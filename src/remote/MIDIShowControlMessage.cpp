/*
 * Decodes a Show Control message into its command and data fields, and words it for the status
 * label. Parsing first checks the fixed header bytes, then walks the rest once to collect the
 * fields as text; the accessors later work from those fields or from fixed byte positions. Numbers
 * in the fields are interpreted only when a target is asked for, so odd fields do not make parsing
 * fail.
 */
#include "remote/MIDIShowControlMessage.h"

#include "remote/MIDIMessage.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr quint8 kFieldEnd = 0x00;
constexpr quint8 kDecimalPoint = 0x2E;
constexpr double kFramesPerSecond = 30.0;

// Lists print one item to a line inside parentheses; items with characters other than
// letters, digits and _$+/:.- (or empty ones) are quoted.
QString listText(const QStringList& items)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_$+/:.-]+$"));
    QString text = QStringLiteral("(");
    for (qsizetype index = 0; index < items.size(); ++index) {
        const QString& item = items[index];
        text += QStringLiteral("\n    ")
            + (plain.match(item).hasMatch() ? item : QLatin1Char('"') + item + QLatin1Char('"'));
        if (index + 1 < items.size())
            text += QLatin1Char(',');
    }
    return text + QStringLiteral("\n)");
}

} // namespace

std::optional<MIDIShowControlMessage> MIDIShowControlMessage::parse(const QByteArray& message)
{
    // The length test must come first: it guarantees bytes 0 to 5, which the other tests index
    // directly.
    if (message.size() <= kCommandIndex || quint8(message[0]) != MIDIMessage::kSystemExclusive
        || quint8(message[kUniversalIndex]) != kUniversalRealTime || quint8(message[kSubIDIndex]) != kShowControlSubID
        || quint8(message[kFormatIndex]) == 0)
        return std::nullopt;
    MIDIShowControlMessage parsed(message);
    parsed.parseFields();
    return parsed;
}

MIDIShowControlMessage::MIDIShowControlMessage(QByteArray bytes)
    : bytes_(std::move(bytes))
{
}

void MIDIShowControlMessage::parseFields()
{
    // A timed GO carries its time before the fields, so its fields start later.
    int position = isCommand(Command::TimedGo) ? kTimedGoFieldsIndex : kFieldsIndex;
    while (position < bytes_.size() && quint8(bytes_[position]) != MIDIMessage::kEndOfExclusive) {
        QString field;
        for (; position < bytes_.size(); ++position) {
            const quint8 byte = quint8(bytes_[position]);
            if (byte == kFieldEnd || byte == MIDIMessage::kEndOfExclusive)
                break;
            // The low four bits of an ASCII digit are its value, so 0x31 adds "1"; 0x2E is kept as
            // the point.
            field += byte == kDecimalPoint ? QStringLiteral(".") : QString::number(byte & 0x0F);
        }
        fields_.append(field);
        // Steps over the field end only. An end-of-exclusive byte stays in place to stop the outer
        // loop, so 31 32 00 31 F7 gives "12" and "1", and a lone 00 gives an empty field.
        if (position < bytes_.size() && quint8(bytes_[position]) == kFieldEnd)
            ++position;
    }
}

bool MIDIShowControlMessage::isAddressedTo(int consoleDeviceID) const
{
    return deviceID() == consoleDeviceID || deviceID() == kAllDevices;
}

std::optional<MIDIShowControlMessage::Target> MIDIShowControlMessage::target() const
{
    if (fields_.size() < 2)
        return std::nullopt;
    // The cue comes first in the message and the list second: "12" and "1" give stack 0, cue 11.
    // Clamping makes 0 and empty fields name the first element.
    return Target{std::max(leadingInteger(fields_[1]) - 1, 0), std::max(leadingInteger(fields_[0]) - 1, 0)};
}

float MIDIShowControlMessage::timedGoLength() const
{
    const double frames = byteAt(kFramesIndex);
    // 3 seconds and 14 frames: 14 / 30 * 10 is about 4.67, plus 0.5 and floored is 5, so the
    // result is 3.5.
    return float(byteAt(kSecondsIndex) + std::floor(frames / kFramesPerSecond * 10.0 + 0.5) / 10.0);
}

QString MIDIShowControlMessage::statusText() const
{
    static constexpr std::array<const char*, 12> names
        = {"", "GO", "STOP", "RESUME", "TIMED_GO", "LOAD", "SET", "FIRE", "ALL_OFF", "RESTORE", "RESET", "GO_OFF"};
    // GO is shown as the list of its fields, without the "MSC:" line the other commands get.
    if (isCommand(Command::Go))
        return listText(fields_);
    if (command() < 1 || command() >= int(names.size()))
        return {};
    QString text = QStringLiteral("MSC: %1 %2 %3")
                       .arg(deviceID())
                       .arg(commandFormat())
                       .arg(QLatin1String(names[size_t(command())]));
    if (isCommand(Command::Fire))
        text += QStringLiteral(" %1").arg(macroNumber());
    return text;
}

int MIDIShowControlMessage::leadingInteger(const QString& field)
{
    qint64 value = 0;
    for (const QChar character : field) {
        if (!character.isDigit())
            break;
        // Capped at each digit, so the 64-bit product cannot overflow however long the field is.
        value = std::min<qint64>(value * 10 + character.digitValue(), std::numeric_limits<int>::max());
    }
    return int(value);
}
