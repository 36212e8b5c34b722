#pragma once

#include <functional>

// Work handed to the main thread (the Qt application's thread and its event loop).
class MainThread {
public:
    // Not waiting: queued to a later pass of the main event loop, in the order of the calls,
    // even when called on the main thread. Waiting: runs at once when called on the main
    // thread, else blocks until the main thread has run it.
    // Without an application object there is no main loop: the work runs at once.
    static void perform(std::function<void()> work, bool waitUntilDone);
    static bool isMainThread();
};
