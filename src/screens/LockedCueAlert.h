#pragma once

#include <QLatin1String>

// The question put when something would change the edited cue while it is locked. The mixer's
// lock button and the application controller both ask it; the main window shows one at a time,
// telling it apart by its tag. Title and message are strings-table keys.
namespace LockedCueAlert {
inline constexpr int kTag = 7145;
inline constexpr QLatin1String kTitle{"The selected cue is locked"};
inline constexpr QLatin1String kMessage{"Do you want to unlock it?"};
// OK, after Cancel.
inline constexpr int kUnlockButtonIndex = 1;
} // namespace LockedCueAlert
