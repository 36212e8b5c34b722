#pragma once

#include <QLatin1String>

// The titles of the buttons that alerts and bars share, as strings-table keys.
namespace ButtonTitle {
inline constexpr QLatin1String kOK{"OK"};
inline constexpr QLatin1String kCancel{"Cancel"};
} // namespace ButtonTitle
