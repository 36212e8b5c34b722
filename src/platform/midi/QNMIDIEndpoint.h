#pragma once

#include "platform/midi/MIDIDriver.h"

#include <QString>

#include <mutex>
#include <set>

class QNMIDIReceiver;

// One MIDI source or destination as the console knows it: its full name, unique ID and the
// name shown in lists, followed through the driver's setup changes. An endpoint whose
// driver endpoint has vanished stays known as offline and comes back to life when an
// endpoint with its unique ID or full name reappears.
class QNMIDIEndpoint {
public:
    static const QString unknownDeviceName;
    static const QString offlineSuffix;

    QNMIDIEndpoint(MIDIDriver& driver, MIDIDriver::Endpoint endpoint);
    virtual ~QNMIDIEndpoint() = default;
    QNMIDIEndpoint(const QNMIDIEndpoint&) = delete;
    QNMIDIEndpoint& operator=(const QNMIDIEndpoint&) = delete;

    MIDIDriver& driver() const { return driver_; }
    // The driver's endpoint; 0 while it does not exist.
    MIDIDriver::Endpoint midiEndpointRef() const { return endpoint_; }
    // The full name: a null string when the driver names neither endpoint nor device.
    QString name() const { return name_; }
    qint32 uniqueID() const { return uniqueID_; }
    // The names of connected external devices when there are any, else the full name; with
    // " (offline)" appended while the endpoint is offline.
    QString displayName() const;

    // Receivers are not owned: each must remove itself before it goes away. Once
    // removeReceiver returns, the receiver is not being called and will not be.
    void addReceiver(QNMIDIReceiver* receiver);
    void removeReceiver(QNMIDIReceiver* receiver);

    bool isInUse() const;
    bool isOffline() const;
    bool isOnline() const { return !isOffline(); }
    bool isOnlineOrInUse() const { return isOnline() || isInUse(); }
    virtual bool ioIsRunning() const { return false; }
    // Case-insensitive comparison of the display names: below, at or above 0.
    int compareByDisplayName(const QNMIDIEndpoint& other) const;

    // Follows the driver endpoint after a setup change (`current`: the driver's endpoints of
    // this direction now), reopening input when the endpoint moved while in use.
    void syncWithMIDIEndpoint(const std::vector<MIDIDriver::Endpoint>& current);

    // The full name from an endpoint's own name and its device's name.
    static QString fullName(const std::optional<QString>& endpointName, const std::optional<QString>& deviceName);

protected:
    void startOrStopIO();
    virtual void startIO() {}
    virtual void stopIO() {}
    // Hands a packet list to every receiver, on the calling (receive) thread.
    void forwardToReceivers(const MIDIPacketList& packets);

private:
    void setPropertiesFromMIDIEndpoint();

    MIDIDriver& driver_;
    MIDIDriver::Endpoint endpoint_;
    QString name_;
    qint32 uniqueID_ = 0;
    QString displayName_;
    mutable std::mutex receiversMutex_;
    std::set<QNMIDIReceiver*> receivers_;
};
