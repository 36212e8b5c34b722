#pragma once

#include "platform/foundation/Topic.h"

class QObject;

// What a mixer column announces about its drags and holds; the mixer view and the master
// controls answer.
namespace MixerNotificationName {
inline constexpr Topic<QObject*> MixerDetailViewStartReordering{"MixerDetailViewStartReordering"};
inline constexpr Topic<QObject*> MixerDetailViewIsReordering{"MixerDetailViewIsReordering"};
inline constexpr Topic<QObject*> MixerDetailViewFinishedReordering{"MixerDetailViewFinishedReordering"};
inline constexpr Topic<QObject*> LaunchDraggingForGroup{"LaunchDraggingForGroup"};
inline constexpr Topic<QObject*> MixerDetailViewIsGroupReordering{"MixerDetailViewIsGroupReordering"};
inline constexpr Topic<QObject*> FinishDraggingForGroup{"FinishDraggingForGroup"};
inline constexpr Topic<QObject*> LaunchMenuControllerFromMixerView{"LaunchMenuControllerFromMixerView"};
} // namespace MixerNotificationName
