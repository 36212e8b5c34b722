#pragma once

#include <QtGlobal>

#include <functional>

// Work that should be allowed to finish when the application goes away (an autosave in the
// background). begin() registers it with a handler for when its time runs out; end() says it
// is done. Time runs out when the application quits: expireAll() then calls the handlers of
// the tasks still running. Thread safe.
class BackgroundTask {
public:
    using Identifier = quint64;
    static constexpr Identifier kInvalid = 0;

    static Identifier begin(std::function<void()> expiryHandler);
    // Ending an unknown or already ended task does nothing.
    static void end(Identifier task);
    static int activeCount();
    // Calls the expiry handler of every task still running, then forgets those tasks.
    static void expireAll();
};
