#pragma once

#include "platform/foundation/Topic.h"
#include "show/FixtureNotifications.h"

// Notifications the file server posts (with no object) when shared files change.
namespace FileSharingNotification {
inline constexpr Topic<NoPayload> NewFileUploaded{"NewFileUploaded"};
inline constexpr Topic<NoPayload> WYSIWYGUpload{"WYSIWYGUpload"};
inline constexpr auto FixturePresetDeleted = FixtureNotification::FixturePresetDeleted;
} // namespace FileSharingNotification
