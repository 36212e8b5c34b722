/*
 * Keeps the process's one session switch, built on first use.
 */
#include "platform/midi/MIDINetworkSession.h"

MIDINetworkSession& MIDINetworkSession::defaultSession()
{
    static MIDINetworkSession session;
    return session;
}
