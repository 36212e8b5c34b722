#pragma once

#include "platform/foundation/Topic.h"
#include "platform/midi/MIDIDriver.h"
#include "platform/midi/QNMIDIRealDestination.h"
#include "platform/midi/QNMIDIRealSource.h"

#include <QLatin1String>
#include <QString>

#include <memory>
#include <vector>

// The console's view of the MIDI system: one endpoint object per source and destination
// ever seen, sorted by display name, refreshed on every setup change of its drivers, which
// it then announces on the notification bus as "MidiSetupChange" (main thread). Endpoints
// are never dropped: a vanished one stays as an offline entry.
class QNMIDIManager {
public:
    static constexpr Topic<QNMIDIManager*> kSetupChangeNotification{"MidiSetupChange"};
    // Setting read at start: whether network MIDI sessions are accepted.
    static const QString networkEnabledKey;

    using Sources = std::vector<std::shared_ptr<QNMIDIRealSource>>;
    using Destinations = std::vector<std::shared_ptr<QNMIDIRealDestination>>;

    // The process's manager over the ALSA sequencer and the in-process MIDI system.
    static QNMIDIManager& sharedInstance();

    // A manager over the given drivers (not owned; they must outlive it). Main thread.
    explicit QNMIDIManager(std::vector<MIDIDriver*> drivers);
    ~QNMIDIManager();
    QNMIDIManager(const QNMIDIManager&) = delete;
    QNMIDIManager& operator=(const QNMIDIManager&) = delete;

    const Sources& realSources() const { return realSources_; }
    const Destinations& realDestinations() const { return realDestinations_; }
    Sources realSourcesOnlineOrInUse() const;
    Destinations realDestinationsOnlineOrInUse() const;
    std::shared_ptr<QNMIDIRealSource> realSourceWithMIDIEndpointRef(
        const MIDIDriver& driver, MIDIDriver::Endpoint endpoint) const;

    void updateRealSources();
    void updateRealDestinations();
    // A setup change reported by a driver. A change reported while one is being handled
    // gives one more round afterwards.
    void processMIDINotification();
    void enableNotifications() { notificationsEnabled_ = true; }
    void disableNotifications() { notificationsEnabled_ = false; }
    bool notificationsEnabled() const { return notificationsEnabled_; }

    // "C-1" for note 0, "C4" for note 60, "G9" for note 127.
    static QString nameOfNote(quint8 note);

private:
    template <class Endpoint> void updateEndpoints(std::vector<std::shared_ptr<Endpoint>>& known);

    std::vector<MIDIDriver*> drivers_;
    Sources realSources_;
    Destinations realDestinations_;
    bool notificationsEnabled_ = false;
    bool busy_ = false;
    bool pending_ = false;
};
