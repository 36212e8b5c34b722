#pragma once

#include "platform/foundation/Topic.h"
#include "platform/midi/QNMIDIManager.h"

#include <QString>

#include <functional>

class QNMIDIReceiver;

// Which MIDI sources feed the console, and whether MIDI counts as connected. The receiver is
// attached to the sources named by the setting "MidiSource" (matched by stored full name or
// by display name), else to the first source. MIDI is connected while a source or the
// accessory is there: it becomes connected when sources are added or the accessory
// connects, and disconnected only when neither a source nor the accessory remains.
// Main thread.
class MIDISourceSelection {
public:
    static const QString sourceKey;
    static constexpr Topic<NoPayload> deviceConnectedNotification{"MIDIDeviceConnected"};
    static constexpr Topic<NoPayload> deviceDisconnectedNotification{"MIDIDeviceDisconnected"};

    struct Hooks {
        // Whether the accessory's hardware is connected now.
        std::function<bool()> accessoryConnected;
        // Entering the connected or disconnected state, before it is announced.
        std::function<void()> connected;
        std::function<void()> disconnected;
        // A change that leaves the state as it is (the status screen refreshes).
        std::function<void()> statusChanged;
    };

    MIDISourceSelection(QNMIDIManager& manager, QNMIDIReceiver& receiver, Hooks hooks);
    ~MIDISourceSelection();
    MIDISourceSelection(const MIDISourceSelection&) = delete;
    MIDISourceSelection& operator=(const MIDISourceSelection&) = delete;

    // At launch: takes the sources and attaches; connected when there are any.
    void launch();
    // Attaches the receiver to the chosen sources of the current list.
    void setupMidiInputControllers();
    // The operator chose another source ("MidiSourceDidChange").
    void midiSourceDidChange();
    // The manager's "MidiSetupChange".
    void midiSetupChanged();
    void accessoryConnected();
    void accessoryDisconnected();

    bool midiConnected() const { return midiConnected_; }
    const QNMIDIManager::Sources& midiInDevices() const { return midiInDevices_; }

private:
    void detachAll();
    void refreshSources();
    void enterConnected();
    void enterDisconnected();
    void statusChanged();

    QNMIDIManager& manager_;
    QNMIDIReceiver& receiver_;
    Hooks hooks_;
    QNMIDIManager::Sources midiInDevices_;
    bool midiConnected_ = false;
};
