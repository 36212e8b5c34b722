#pragma once

#include "remote/MIDIInputReceiver.h"
#include "remote/MIDILearn.h"
#include "remote/MIDILearnPopups.h"
#include "remote/MIDIMapActions.h"
#include "remote/MIDIMapStore.h"
#include "remote/MIDIShowControl.h"
#include "remote/RemoteStackControl.h"

#include <QByteArray>

#include <memory>

class MIDISourceSelection;
class OutputEngine;
class QNMIDIManager;
class RemoteControlOwner;
class ShowData;

// The application controller's share of MIDI: the learned maps and their files, the sources
// and the accessory that feed the console, and what each received message does: it is
// dropped, learned, read as Show Control, or acted on through the maps. Main thread.
class MIDIInputController {
public:
    MIDIInputController(ShowData& show, OutputEngine& engine, RemoteControlOwner& owner, const RemoteScreens& screens);
    ~MIDIInputController();
    MIDIInputController(const MIDIInputController&) = delete;
    MIDIInputController& operator=(const MIDIInputController&) = delete;

    MIDIMapStore& mapStore() { return store_; }
    MIDILearn& learn() { return learn_; }
    MIDILearnPopups& learnPopups() { return popups_; }
    bool midiMapChannelDependent() const { return midiMapChannelDependent_; }
    bool midiConnected() const;

    // At launch: the sources of the manager feed the console (the chosen one, else the
    // first), and the accessory delivers its messages.
    void launch(QNMIDIManager& manager);
    // At termination.
    void shutDownAccessory();

    // Interprets one message, from a source or the accessory.
    void midiReceived(const QByteArray& message);

    // Source changes: the operator chose another source, the system's sources changed, the
    // accessory came or went. Before launch the manager is taken at the first change.
    void midiSourceDidChange();
    void midiSetupChanged();
    void accessoryConnected();
    void accessoryDisconnected();
    // Re-reads "MIDIMapChannelDependent".
    void midiMapChannelDependentDidChange();

    // Becoming active: the selected map is loaded; a custom map whose file is gone gives way
    // to the default map.
    void reloadSelectedMIDIMap();

private:
    MIDISourceSelection& sources(QNMIDIManager& manager);
    void showStatus(const QString& text);
    void updateStatusScreen();
    void enterConnected();
    void enterDisconnected();

    ScreenLink<MainWindowScreen> mainWindow_;
    ScreenLink<MIDIStatusScreen> midiStatus_;
    ScreenLink<StatusScreen> status_;
    MIDIMapStore store_;
    RemoteStackControl stacks_;
    MIDILearn learn_;
    MIDILearnPopups popups_;
    MIDIMapActions actions_;
    MIDIShowControl showControl_;
    MIDIInputReceiver receiver_;
    std::unique_ptr<MIDISourceSelection> sources_;
    bool accessoryStarted_ = false;
    bool midiMapChannelDependent_ = false;
};
