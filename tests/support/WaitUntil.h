#pragma once

#include <chrono>
#include <functional>

// How long a test waits for something bound to happen: long, because sanitizers, parallel
// tests and few cores can make a machine slow, and a wait that succeeds returns at once.
// Checks that nothing happens use short waits of their own.
inline constexpr std::chrono::milliseconds kPatience{30000};
inline constexpr int kPatienceMs = int(kPatience.count());

// Runs the main loop's pending events until `done` holds or `patience` has passed, resting a
// moment between looks so that the threads it waits for get the processor; returns `done`.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds patience = kPatience);
