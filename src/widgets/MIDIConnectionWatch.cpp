/*
 * Ties a pair of callbacks to the MIDI connect and disconnect notifications under an owner, which
 * is the key for removing them.
 */
#include "widgets/MIDIConnectionWatch.h"

#include "platform/foundation/NotificationCenter.h"
#include "remote/MIDISourceSelection.h"

// The observers hold the callbacks, so whatever those capture must live until the owner's
// observers are removed.
void MIDIConnectionWatch::start(const void* owner, std::function<void()> connected, std::function<void()> disconnected)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(
        MIDISourceSelection::deviceConnectedNotification, nullptr, [connected = std::move(connected)] { connected(); },
        owner);
    center.addObserver(
        MIDISourceSelection::deviceDisconnectedNotification, nullptr,
        [disconnected = std::move(disconnected)] { disconnected(); }, owner);
}

void MIDIConnectionWatch::stop(const void* owner)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Removed by name, which leaves the owner's other observers in place.
    center.removeObserver(owner, MIDISourceSelection::deviceConnectedNotification);
    center.removeObserver(owner, MIDISourceSelection::deviceDisconnectedNotification);
}
