#pragma once

struct AvahiClient;
struct AvahiThreadedPoll;

// Frees an mDNS client, with all it made (browsers, resolvers, entry groups), then the
// threaded poll it was made on, and forgets both. The poll's thread must not run: it was
// never started or has been stopped.
void releaseAvahiClient(AvahiClient*& client, AvahiThreadedPoll*& poll);
