#pragma once

#include "show/FixtureNotifications.h"

#include <QLatin1String>

// Notifications the file server posts (with no object) when shared files change.
namespace FileSharingNotification {
inline constexpr QLatin1String NewFileUploaded{"NewFileUploaded"};
inline constexpr QLatin1String WYSIWYGUpload{"WYSIWYGUpload"};
inline constexpr QLatin1String FixturePresetDeleted = FixtureNotification::FixturePresetDeleted;
} // namespace FileSharingNotification
