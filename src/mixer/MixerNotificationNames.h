#pragma once

#include <QLatin1String>

// What a mixer column announces about its drags and holds; the mixer view and the master
// controls answer.
namespace MixerNotificationName {
inline constexpr QLatin1String MixerDetailViewStartReordering{"MixerDetailViewStartReordering"};
inline constexpr QLatin1String MixerDetailViewIsReordering{"MixerDetailViewIsReordering"};
inline constexpr QLatin1String MixerDetailViewFinishedReordering{"MixerDetailViewFinishedReordering"};
inline constexpr QLatin1String LaunchDraggingForGroup{"LaunchDraggingForGroup"};
inline constexpr QLatin1String MixerDetailViewIsGroupReordering{"MixerDetailViewIsGroupReordering"};
inline constexpr QLatin1String FinishDraggingForGroup{"FinishDraggingForGroup"};
inline constexpr QLatin1String LaunchMenuControllerFromMixerView{"LaunchMenuControllerFromMixerView"};
} // namespace MixerNotificationName
