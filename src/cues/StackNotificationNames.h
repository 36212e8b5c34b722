#pragma once

#include <QLatin1String>

// What the rows and lists of the stack panes tell their panes.
namespace StackNotificationName {
inline constexpr QLatin1String ViewCueStackDetail{"ViewCueStackDetail"};
inline constexpr QLatin1String LaunchMenuControllerFromMultiStacksTableView{
    "LaunchMenuControllerFromMultiStacksTableView"};
inline constexpr QLatin1String LaunchMenuControllerFromEmptyStacksTableView{
    "LaunchMenuControllerFromEmptyStacksTableView"};
inline constexpr QLatin1String LaunchMenuControllerFromStacksTableView{"LaunchMenuControllerFromStacksTableView"};
inline constexpr QLatin1String LaunchMenuControllerFromEmptyStackCuesTableView{
    "LaunchMenuControllerFromEmptyStackCuesTableView"};
inline constexpr QLatin1String EditCueDetails{"EditCueDetails"};
} // namespace StackNotificationName
