#pragma once

#include "platform/foundation/ThreadStart.h"

#include <optional>

// A first base of a fixture whose objects are built while the system gives no thread, as when
// outside clients have taken them all; `refusal.reset()` gives threads again.
struct ThreadsRefused {
    std::optional<ThreadStart::RefusalForTesting> refusal{std::in_place};
};
