/*
 * Compares messages with learned bytes and makes the fixed-length record that is stored.
 */
#include "remote/MIDIMessage.h"

bool MIDIMessage::matches(const QByteArray& learned, bool channelDependent) const
{
    if (size() < 2 || learned.size() < 2)
        return false;
    const quint8 learnedStatus = quint8(learned[0]);
    // The mask 0xF0 drops the channel bits: 0x91 then matches a learned 0x90, but with 0xFF it
    // does not.
    const quint8 compared = channelDependent ? 0xFF : 0xF0;
    return (status() & compared) == (learnedStatus & compared) && number() == quint8(learned[1]);
}

QByteArray MIDIMessage::learnedRecord() const
{
    QByteArray record = bytes_.left(kLearnedLength);
    record.append(kLearnedLength - record.size(), '\0');
    return record;
}
