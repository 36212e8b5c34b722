/*
 * Keeps the list of MIDI sources and decides which of them deliver to the one receiver. Changes in
 * the setup replace the list, compare its size with the old one to decide whether to announce a
 * new connection state, and then attach the receiver afresh. Attaching starts from a full detach,
 * so it can be repeated freely.
 */
#include "remote/MIDISourceSelection.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

const QString MIDISourceSelection::sourceKey = QStringLiteral("MidiSource");

MIDISourceSelection::MIDISourceSelection(QNMIDIManager& manager, QNMIDIReceiver& receiver, Hooks hooks)
    : manager_(manager)
    , receiver_(receiver)
    , hooks_(std::move(hooks))
{
}

MIDISourceSelection::~MIDISourceSelection()
{
    // The sources can outlive this object, so the receiver is taken off them here.
    detachAll();
}

void MIDISourceSelection::launch()
{
    midiInDevices_ = manager_.realSourcesOnlineOrInUse();
    if (!midiInDevices_.empty())
        enterConnected();
    setupMidiInputControllers();
}

void MIDISourceSelection::setupMidiInputControllers()
{
    detachAll();
    bool matched = false;
    if (const auto chosen = UserDefaults::standard().stringForKey(sourceKey); chosen && !chosen->isEmpty()) {
        for (const auto& source : midiInDevices_) {
            // The loop does not stop at the first match, so sources sharing the chosen name are
            // all attached.
            if (source->displayName() == *chosen || source->name() == *chosen) {
                source->addReceiver(&receiver_);
                matched = true;
            }
        }
    }
    // Also reached when the chosen source is absent; the stored choice is left unchanged and
    // matches again once that source returns.
    if (!matched && !midiInDevices_.empty())
        midiInDevices_.front()->addReceiver(&receiver_);
}

void MIDISourceSelection::midiSourceDidChange()
{
    refreshSources();
    setupMidiInputControllers();
}

void MIDISourceSelection::midiSetupChanged()
{
    const size_t before = midiInDevices_.size();
    refreshSources();
    // Without a hook the accessory counts as absent.
    const bool accessory = hooks_.accessoryConnected && hooks_.accessoryConnected();
    // Only the counts are compared, so one source swapped for another announces nothing, yet the
    // receiver is still attached anew below.
    if (midiInDevices_.size() > before)
        enterConnected();
    else if (midiInDevices_.size() < before && (midiInDevices_.empty() && !accessory))
        enterDisconnected();
    else if (midiInDevices_.size() < before)
        statusChanged();
    setupMidiInputControllers();
}

void MIDISourceSelection::accessoryConnected()
{
    enterConnected();
}

void MIDISourceSelection::accessoryDisconnected()
{
    if (midiInDevices_.empty())
        enterDisconnected();
    else
        statusChanged();
}

void MIDISourceSelection::detachAll()
{
    for (const auto& source : midiInDevices_)
        source->removeReceiver(&receiver_);
}

void MIDISourceSelection::refreshSources()
{
    // Must precede the new list: a source missing from it could no longer be reached to remove the
    // receiver.
    detachAll();
    midiInDevices_ = manager_.realSourcesOnlineOrInUse();
}

void MIDISourceSelection::enterConnected()
{
    // Set before the hook and the notification, so both find midiConnected() already true.
    midiConnected_ = true;
    if (hooks_.connected)
        hooks_.connected();
    NotificationCenter::defaultCenter().post(deviceConnectedNotification);
}

void MIDISourceSelection::enterDisconnected()
{
    midiConnected_ = false;
    if (hooks_.disconnected)
        hooks_.disconnected();
    NotificationCenter::defaultCenter().post(deviceDisconnectedNotification);
}

void MIDISourceSelection::statusChanged()
{
    if (hooks_.statusChanged)
        hooks_.statusChanged();
}
