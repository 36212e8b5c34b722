#pragma once

#include "net/ArtNetNodeEntryList.h"
#include "platform/foundation/Topic.h"

// Topics of the network senders: what the settings screens ask of them and what they report.
namespace NotificationName {
// The nodes that answered a poll; posted by the Art-Net node, with the node as sender.
inline constexpr Topic<ArtNetNodeEntryList> ArtNetPollDidReply{"ArtNetPollDidReply"};
// Posted by the output target screen after it stored the unicast choice.
inline constexpr Topic<NoPayload> ArtNetOutputModeDidChange{"ArtNetOutputModeDidChange"};
// A sender could not be switched on.
inline constexpr Topic<NoPayload> ArtNetConnectionError{"ArtNetConnectionError"};
inline constexpr Topic<NoPayload> sACNConnectionError{"sACNConnectionError"};
} // namespace NotificationName
