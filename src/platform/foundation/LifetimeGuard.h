#pragma once

#include <functional>
#include <memory>
#include <utility>

// Keeps work queued for later on the main thread (MainThread::perform, a timer, an alert's
// answer) from running once its owner has gone: the owner holds a guard, and work queued
// through it does nothing after the guard has ended. The guard ends when it is destroyed, or
// earlier with end() for an owner that stops before it goes. Work may be queued from any
// thread, but the guard ends on the main thread, where the work runs, and only once no other
// thread queues through it any more.
class LifetimeGuard {
public:
    LifetimeGuard() = default;
    LifetimeGuard(const LifetimeGuard&) = delete;
    LifetimeGuard& operator=(const LifetimeGuard&) = delete;

    // Queued to a later pass of the main event loop (MainThread::perform, not waiting).
    void performOnMainThread(std::function<void()> work) const;

    // `callback` made to do nothing once the guard has ended; `Arguments` are what it takes.
    template <class... Arguments, class Callback> std::function<void(Arguments...)> guarded(Callback callback) const
    {
        return [alive = std::weak_ptr<const Token>(token_), callback = std::move(callback)](Arguments... arguments) {
            if (!alive.expired())
                callback(std::forward<Arguments>(arguments)...);
        };
    }

    // Work queued until now, and any queued later, will not run.
    void end() { token_.reset(); }

private:
    struct Token {};
    std::shared_ptr<const Token> token_ = std::make_shared<const Token>();
};
