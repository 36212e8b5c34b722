/*
 * Keeps the running tasks and their expiry handlers in one process-wide registry guarded by a
 * mutex. The first begin() that finds an application object connects its quit signal to
 * expireAll().
 */
#include "platform/foundation/BackgroundTask.h"

#include "platform/foundation/Log.h"

#include <QCoreApplication>

#include <map>
#include <mutex>

namespace {
struct Registry {
    std::mutex mutex;
    std::map<BackgroundTask::Identifier, std::function<void()>> tasks;
    // Incremented before use, so the first task gets 1 and kInvalid is not handed out.
    BackgroundTask::Identifier lastIdentifier = BackgroundTask::kInvalid;
    bool watchingQuit = false;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// The caller must hold the mutex, which guards watchingQuit. Without an application object the
// flag stays false, so a later begin() tries again.
void expireWhenTheApplicationQuits(Registry& tasks)
{
    if (tasks.watchingQuit || !QCoreApplication::instance())
        return;
    tasks.watchingQuit = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { BackgroundTask::expireAll(); });
}
} // namespace

BackgroundTask::Identifier BackgroundTask::begin(std::function<void()> expiryHandler)
{
    Registry& tasks = registry();
    std::lock_guard lock(tasks.mutex);
    expireWhenTheApplicationQuits(tasks);
    const Identifier task = ++tasks.lastIdentifier;
    tasks.tasks.emplace(task, std::move(expiryHandler));
    return task;
}

void BackgroundTask::end(Identifier task)
{
    Registry& tasks = registry();
    std::lock_guard lock(tasks.mutex);
    tasks.tasks.erase(task);
}

int BackgroundTask::activeCount()
{
    Registry& tasks = registry();
    std::lock_guard lock(tasks.mutex);
    return int(tasks.tasks.size());
}

void BackgroundTask::expireAll()
{
    Registry& tasks = registry();
    std::map<Identifier, std::function<void()>> expiring;
    {
        std::lock_guard lock(tasks.mutex);
        // The handlers are copied and then called without the lock, because a handler may call
        // end(), which takes the same non-recursive mutex.
        expiring = tasks.tasks;
    }
    for (const auto& [task, handler] : expiring) {
        Log::info("Background task %llu ran out of time", static_cast<unsigned long long>(task));
        if (handler)
            handler();
    }
    // Only the copied tasks are erased, so one begun by a handler stays registered. Erasing one
    // that its handler already ended does nothing.
    std::lock_guard lock(tasks.mutex);
    for (const auto& entry : expiring)
        tasks.tasks.erase(entry.first);
}
