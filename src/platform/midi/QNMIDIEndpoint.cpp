/*
 * Follows one driver endpoint by its number, and by unique ID or full name once that number is
 * gone. Names and ID are read on construction and at each sync, and kept while the endpoint is
 * away so that it can be matched again. Adding or removing receivers starts or stops input through
 * startIO() and stopIO(). The receive thread shares receivers_, which receiversMutex_ guards.
 */
#include "platform/midi/QNMIDIEndpoint.h"

#include "platform/midi/QNMIDIReceiver.h"

#include <algorithm>

const QString QNMIDIEndpoint::unknownDeviceName = QStringLiteral("UNKNOWN DEVICE");
const QString QNMIDIEndpoint::offlineSuffix = QStringLiteral(" (offline)");

QNMIDIEndpoint::QNMIDIEndpoint(MIDIDriver& driver, MIDIDriver::Endpoint endpoint)
    : driver_(driver)
    , endpoint_(endpoint)
{
    setPropertiesFromMIDIEndpoint();
}

QString QNMIDIEndpoint::displayName() const
{
    return isOffline() ? displayName_ + offlineSuffix : displayName_;
}

void QNMIDIEndpoint::addReceiver(QNMIDIReceiver* receiver)
{
    {
        std::lock_guard lock(receiversMutex_);
        receivers_.insert(receiver);
    }
    startOrStopIO();
}

void QNMIDIEndpoint::removeReceiver(QNMIDIReceiver* receiver)
{
    {
        std::lock_guard lock(receiversMutex_);
        receivers_.erase(receiver);
    }
    // The lock is released first: isInUse() takes it again, and closing a port waits for a packet
    // handler that may itself be waiting for the lock.
    startOrStopIO();
}

bool QNMIDIEndpoint::isInUse() const
{
    std::lock_guard lock(receiversMutex_);
    return !receivers_.empty();
}

bool QNMIDIEndpoint::isOffline() const
{
    if (!endpoint_)
        return true;
    const auto info = driver_.info(endpoint_);
    return !info || info->offline;
}

int QNMIDIEndpoint::compareByDisplayName(const QNMIDIEndpoint& other) const
{
    return displayName().compare(other.displayName(), Qt::CaseInsensitive);
}

void QNMIDIEndpoint::syncWithMIDIEndpoint(const std::vector<MIDIDriver::Endpoint>& current)
{
    const auto exists = [&](MIDIDriver::Endpoint endpoint) {
        return std::find(current.begin(), current.end(), endpoint) != current.end();
    };
    if (endpoint_ && exists(endpoint_)) {
        setPropertiesFromMIDIEndpoint();
        return;
    }
    MIDIDriver::Endpoint found = 0;
    // Unique IDs are tried on all candidates before names, so a renamed endpoint wins over another
    // that now has its old name.
    for (const auto candidate : current) {
        const auto info = driver_.info(candidate);
        if (info && info->uniqueID == uniqueID_) {
            found = candidate;
            break;
        }
    }
    for (const auto candidate : current) {
        if (found || name_.isNull())
            break;
        const auto info = driver_.info(candidate);
        if (info && fullName(info->name, info->deviceName) == name_)
            found = candidate;
    }
    if (found != endpoint_) {
        // The old port closes before the number changes, as a source's startIO() opens nothing
        // while it has a port. If 5 vanishes, endpoint_ becomes 0; when 9 appears with the same
        // ID, it becomes 9 and input reopens if receivers remain.
        stopIO();
        endpoint_ = found;
        if (isInUse())
            startIO();
    }
    if (endpoint_)
        setPropertiesFromMIDIEndpoint();
}

QString QNMIDIEndpoint::fullName(const std::optional<QString>& endpointName, const std::optional<QString>& deviceName)
{
    if (endpointName && deviceName) {
        // Device "Synth" with endpoint "Synth Out" gives "Synth Out"; with endpoint "Out" it gives
        // "Synth Out" too, not a doubled device name.
        if (endpointName->startsWith(*deviceName, Qt::CaseInsensitive))
            return *endpointName;
        return *deviceName + QLatin1Char(' ') + *endpointName;
    }
    if (endpointName)
        return *endpointName;
    if (deviceName)
        return *deviceName;
    return {};
}

void QNMIDIEndpoint::startOrStopIO()
{
    if (isInUse())
        startIO();
    else
        stopIO();
}

void QNMIDIEndpoint::forwardToReceivers(const MIDIPacketList& packets)
{
    // Held during the calls, so removeReceiver() waits for them to end. A receiver must not add or
    // remove receivers from inside its call.
    std::lock_guard lock(receiversMutex_);
    for (QNMIDIReceiver* receiver : receivers_)
        receiver->processMIDIPacketList(packets, *this);
}

void QNMIDIEndpoint::setPropertiesFromMIDIEndpoint()
{
    const auto info = endpoint_ ? driver_.info(endpoint_) : std::nullopt;
    if (!info)
        return;
    if (info->uniqueID)
        uniqueID_ = *info->uniqueID;
    name_ = fullName(info->name, info->deviceName);
    if (!info->connectedNames.isEmpty())
        displayName_ = info->connectedNames.join(QStringLiteral(", "));
    else
        displayName_ = name_.isNull() ? unknownDeviceName : name_;
}
