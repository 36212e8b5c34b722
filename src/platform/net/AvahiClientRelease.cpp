/*
 * Frees the client before the poll, because freeing a client still uses its poll.
 */
#include "platform/net/AvahiClientRelease.h"

#include <avahi-client/client.h>
#include <avahi-common/thread-watch.h>

void releaseAvahiClient(AvahiClient*& client, AvahiThreadedPoll*& poll)
{
    if (client)
        avahi_client_free(client);
    if (poll)
        avahi_threaded_poll_free(poll);
    client = nullptr;
    poll = nullptr;
}
