/*
 * Keeps one sorted list of sources and one of destinations over several drivers. Both are filled
 * on construction, before the drivers get their change handler; after that each reported change
 * runs processMIDINotification(), which refreshes both lists and then posts the change.
 * updateEndpoints() serves either list, taking the direction from the endpoint type. Lists and
 * flags have no lock, so they belong to the main thread.
 */
#include "platform/midi/QNMIDIManager.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/ALSASequencerDriver.h"
#include "platform/midi/InProcessMIDIDriver.h"
#include "platform/midi/MIDINetworkSession.h"

#include <algorithm>
#include <array>

const QString QNMIDIManager::networkEnabledKey = QStringLiteral("MIDINetworkEnabled");

namespace {

template <class Endpoint>
std::vector<std::shared_ptr<Endpoint>> onlineOrInUse(const std::vector<std::shared_ptr<Endpoint>>& endpoints)
{
    std::vector<std::shared_ptr<Endpoint>> result;
    std::copy_if(endpoints.begin(), endpoints.end(), std::back_inserter(result),
        [](const auto& endpoint) { return endpoint->isOnlineOrInUse(); });
    return result;
}

} // namespace

QNMIDIManager& QNMIDIManager::sharedInstance()
{
    // Declared before the manager and so destroyed after it: the manager's destructor still calls
    // the driver.
    static ALSASequencerDriver sequencer;
    static QNMIDIManager manager({&sequencer, &InProcessMIDIDriver::shared()});
    return manager;
}

QNMIDIManager::QNMIDIManager(std::vector<MIDIDriver*> drivers)
    : drivers_(std::move(drivers))
{
    updateRealSources();
    updateRealDestinations();
    // Set before the handlers go in, because a change reported while this is false is dropped.
    notificationsEnabled_ = true;
    for (MIDIDriver* driver : drivers_)
        driver->setSetupChangeHandler([this] { processMIDINotification(); });

    MIDINetworkSession& session = MIDINetworkSession::defaultSession();
    const bool networkEnabled = UserDefaults::standard().boolForKey(networkEnabledKey);
    session.setEnabled(networkEnabled);
    if (networkEnabled)
        session.setConnectionPolicy(MIDINetworkSession::ConnectionPolicy::Anyone);
}

QNMIDIManager::~QNMIDIManager()
{
    // The handlers capture this, so the drivers must let go of them before the manager is gone.
    for (MIDIDriver* driver : drivers_)
        driver->setSetupChangeHandler({});
}

QNMIDIManager::Sources QNMIDIManager::realSourcesOnlineOrInUse() const
{
    return onlineOrInUse(realSources_);
}

QNMIDIManager::Destinations QNMIDIManager::realDestinationsOnlineOrInUse() const
{
    return onlineOrInUse(realDestinations_);
}

std::shared_ptr<QNMIDIRealSource> QNMIDIManager::realSourceWithMIDIEndpointRef(
    const MIDIDriver& driver, MIDIDriver::Endpoint endpoint) const
{
    for (const auto& source : realSources_) {
        // Endpoint numbers belong to a driver, so the driver has to match as well.
        if (&source->driver() == &driver && source->midiEndpointRef() == endpoint)
            return source;
    }
    return nullptr;
}

void QNMIDIManager::updateRealSources()
{
    updateEndpoints(realSources_);
}

void QNMIDIManager::updateRealDestinations()
{
    updateEndpoints(realDestinations_);
}

template <class Endpoint> void QNMIDIManager::updateEndpoints(std::vector<std::shared_ptr<Endpoint>>& known)
{
    for (MIDIDriver* driver : drivers_) {
        const std::vector<MIDIDriver::Endpoint> current = driver->endpoints(Endpoint::kDirection);
        // Known endpoints sync before new ones are looked for. An offline source that returns as
        // endpoint 7 takes that number here, so the loop below finds 7 known and adds no second
        // object for it.
        for (const auto& endpoint : known) {
            if (&endpoint->driver() == driver)
                endpoint->syncWithMIDIEndpoint(current);
        }
        for (const MIDIDriver::Endpoint candidate : current) {
            const bool isKnown = std::any_of(known.begin(), known.end(), [&](const auto& endpoint) {
                return &endpoint->driver() == driver && endpoint->midiEndpointRef() == candidate;
            });
            if (!isKnown)
                known.push_back(std::make_shared<Endpoint>(*driver, candidate));
        }
    }
    // Syncing can change names, so the whole list is sorted again; equal names keep their order.
    std::stable_sort(known.begin(), known.end(),
        [](const auto& left, const auto& right) { return left->compareByDisplayName(*right) < 0; });
}

void QNMIDIManager::processMIDINotification()
{
    // Reached when a call made during a round reports another change. However many arrive, they
    // set one flag and cause one further round.
    if (busy_) {
        pending_ = true;
        return;
    }
    do {
        busy_ = true;
        pending_ = false;
        // Checked in each round, so an observer that turns notifications off also cancels the
        // further round.
        if (!notificationsEnabled_) {
            busy_ = false;
            return;
        }
        updateRealSources();
        updateRealDestinations();
        NotificationCenter::defaultCenter().post(kSetupChangeNotification, this);
        busy_ = false;
    } while (pending_);
}

QString QNMIDIManager::nameOfNote(quint8 note)
{
    static constexpr std::array<const char*, 12> names
        = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Note 61 gives 61 % 12 = 1, "C#", and 61 / 12 - 1 = 4, so "C#4".
    return QStringLiteral("%1%2").arg(QLatin1String(names[note % 12])).arg(note / 12 - 1);
}
