/*
 * Registers one service with the Avahi daemon, whose events arrive on a threaded poll loop.
 * publish() creates the client; when the client reports that the daemon is running, the service is
 * put into an entry group and committed. The group then reports success, a name collision or a
 * failure, and a collision leads to a new name and another attempt. Delegate calls are passed on
 * to the main thread.
 */
#include "platform/net/ServiceAdvertiser.h"

#include "platform/foundation/Log.h"
#include "platform/net/AvahiClientRelease.h"
#include "platform/net/NetworkInterfaces.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>
#include <net/if.h>

namespace {
// The console's network interface, or every interface when there is none.
AvahiIfIndex advertisedInterface()
{
    const std::optional<QString> name = chosenInterfaceName();
    // if_nametoindex() gives 0 for an unknown name, so a configured interface that does not exist
    // also leads to advertising on every interface.
    const unsigned index = name ? if_nametoindex(name->toLocal8Bit().constData()) : 0;
    return index == 0 ? AVAHI_IF_UNSPEC : AvahiIfIndex(index);
}
} // namespace

ServiceAdvertiser::ServiceAdvertiser(const QString& type, const QString& name, quint16 port, Delegate delegate)
    : type_(type.toUtf8())
    , name_(name.toUtf8())
    , port_(port)
    , delegate_(std::move(delegate))
{
}

ServiceAdvertiser::~ServiceAdvertiser()
{
    if (!poll_)
        return;
    // Joins the mDNS thread first, so that no callback runs while the rest goes away.
    avahi_threaded_poll_stop(poll_);
    // Freeing the client withdraws the service and frees its group.
    releaseAvahiClient(client_, poll_);
}

bool ServiceAdvertiser::publish()
{
    if (poll_)
        return true;
    poll_ = avahi_threaded_poll_new();
    // Preset for the warning below: when no poll object can be made, avahi_client_new() never runs
    // to set an error.
    int error = AVAHI_ERR_NO_MEMORY;
    if (poll_) {
        // The state callback can run inside this call, before client_ is assigned. That is why the
        // callbacks work with the client they are handed and not with client_. Without flags,
        // creation fails when the daemon is not running.
        client_ = avahi_client_new(
            avahi_threaded_poll_get(poll_), AvahiClientFlags(0),
            [](AvahiClient* client, AvahiClientState state, void* advertiser) {
                clientStateChanged(client, state, advertiser);
            },
            this, &error);
    }
    // The thread starts only once a client exists.
    if (!client_ || avahi_threaded_poll_start(poll_) < 0) {
        Log::warning("Service \"%s\" (%s, port %u) runs unadvertised: no mDNS daemon answers (%s)", name_.constData(),
            type_.constData(), unsigned(port_), avahi_strerror(error));
        releaseAvahiClient(client_, poll_);
        return false;
    }
    return true;
}

void ServiceAdvertiser::clientStateChanged(AvahiClient* client, int state, void* advertiser)
{
    auto* self = static_cast<ServiceAdvertiser*>(advertiser);
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        // Can come more than once, for instance after the host name was settled anew; addService()
        // copes with repeats.
        self->addService(client);
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        // The host's own name is being settled; the service is added again once it runs.
        if (self->group_)
            avahi_entry_group_reset(self->group_);
        break;
    case AVAHI_CLIENT_FAILURE:
        Log::warning("Service \"%s\" is no longer advertised: %s", self->name_.constData(),
            avahi_strerror(avahi_client_errno(client)));
        self->notifyDidStop();
        break;
    default:
        break;
    }
}

void ServiceAdvertiser::groupStateChanged(AvahiEntryGroup* group, int state, void* advertiser)
{
    auto* self = static_cast<ServiceAdvertiser*>(advertiser);
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        Log::info("Service \"%s\" (%s, port %u) is advertised", self->name_.constData(), self->type_.constData(),
            unsigned(self->port_));
        break;
    case AVAHI_ENTRY_GROUP_COLLISION:
        // Renaming also resets the group. Without that, addService() would find it filled and
        // return at once.
        self->renameAfterCollision();
        self->addService(avahi_entry_group_get_client(group));
        break;
    case AVAHI_ENTRY_GROUP_FAILURE:
        self->notifyDidNotPublish(avahi_client_errno(avahi_entry_group_get_client(group)));
        break;
    default:
        break;
    }
}

// Runs on the mDNS thread, or inside avahi_client_new() before that thread starts.
void ServiceAdvertiser::addService(AvahiClient* client)
{
    // The group is made once and reused after each reset.
    if (!group_) {
        group_ = avahi_entry_group_new(
            client,
            [](AvahiEntryGroup* group, AvahiEntryGroupState state, void* advertiser) {
                groupStateChanged(group, state, advertiser);
            },
            this);
        if (!group_) {
            notifyDidNotPublish(avahi_client_errno(client));
            return;
        }
    }
    // A group that still holds the service is left alone, so a repeated running state does not add
    // it twice.
    if (!avahi_entry_group_is_empty(group_))
        return;
    // The null domain and host stand for the defaults, the default domain and this host; the last
    // null ends an empty list of TXT records.
    int result = avahi_entry_group_add_service(group_, advertisedInterface(), AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
        name_.constData(), type_.constData(), nullptr, nullptr, port_, nullptr);
    // A clash with a service on this same host shows up here at once, while one with another host
    // is reported later through groupStateChanged().
    if (result == AVAHI_ERR_COLLISION) {
        // Each alternative is a new name ("name #2", "#3", ...), so this ends.
        renameAfterCollision();
        addService(client);
        return;
    }
    // Adding only collects the entry; the commit hands it to the daemon. Success here is not yet
    // publication, which the group reports as established. `result` carries the error of whichever
    // step failed.
    if (result >= 0)
        result = avahi_entry_group_commit(group_);
    if (result < 0) {
        Log::warning("Service \"%s\" could not be advertised: %s", name_.constData(), avahi_strerror(result));
        notifyDidNotPublish(result);
    }
}

void ServiceAdvertiser::renameAfterCollision()
{
    char* alternative = avahi_alternative_service_name(name_.constData());
    Log::info("Service name \"%s\" is taken; advertising as \"%s\"", name_.constData(), alternative);
    // The assignment copies the text, so Avahi's string can be freed right after it.
    name_ = alternative;
    avahi_free(alternative);
    if (group_)
        avahi_entry_group_reset(group_);
}

void ServiceAdvertiser::notifyDidNotPublish(int error)
{
    lifetime_.performOnMainThread([this, error] {
        // A copy is called, because the callback may delete this advertiser and delegate_ with it.
        const auto callback = delegate_.didNotPublish;
        if (callback)
            callback(error);
    });
}

void ServiceAdvertiser::notifyDidStop()
{
    lifetime_.performOnMainThread([this] {
        // Copied for the same reason as in notifyDidNotPublish().
        const auto callback = delegate_.didStop;
        if (callback)
            callback();
    });
}
