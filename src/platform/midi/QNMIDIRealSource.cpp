/*
 * Opens and closes the driver port that feeds a source's receivers.
 */
#include "platform/midi/QNMIDIRealSource.h"

QNMIDIRealSource::~QNMIDIRealSource()
{
    // The port's handler captures this, so it must be closed first.
    stopIO();
}

void QNMIDIRealSource::startIO()
{
    if (!midiEndpointRef() || midiPortRef_)
        return;
    midiPortRef_
        = driver().openInput(midiEndpointRef(), [this](const MIDIPacketList& packets) { forwardToReceivers(packets); });
}

void QNMIDIRealSource::stopIO()
{
    if (!midiPortRef_)
        return;
    driver().closeInput(midiPortRef_);
    midiPortRef_ = 0;
}
