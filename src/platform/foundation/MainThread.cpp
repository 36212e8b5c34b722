#include "platform/foundation/MainThread.h"

#include "platform/foundation/ThreadSanitizer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace {
// What a waiting poster waits for: its work has run, or Qt dropped it unrun (the application
// went away), so that it never waits forever.
class Completion {
public:
    void signal()
    {
        std::lock_guard lock(mutex_);
        done_ = true;
        changed_.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
};

// One piece of work in the main thread's posted-event queue, in the order of posting.
class WorkEvent final : public QEvent {
public:
    WorkEvent(std::function<void()> work, Completion* completion)
        : QEvent(type())
        , work_(std::move(work))
        , completion_(completion)
    {
    }
    ~WorkEvent() override
    {
        if (completion_)
            completion_->signal();
    }

    static QEvent::Type type()
    {
        static const auto kType = QEvent::Type(QEvent::registerEventType());
        return kType;
    }

    void run() { work_(); }

private:
    std::function<void()> work_;
    Completion* completion_;
};

// Runs the work events on the main thread. The queue's lock is Qt's own, unseen by
// ThreadSanitizer, so each event is declared handed over: released once the poster has
// written it, acquired before the main thread reads it.
class WorkReceiver final : public QObject {
protected:
    bool event(QEvent* event) override
    {
        // Before its type is read: the poster wrote that too.
        ThreadSanitizer::acquire(event);
        if (event->type() != WorkEvent::type())
            return QObject::event(event);
        static_cast<WorkEvent*>(event)->run();
        return true;
    }
};

QObject* receiverOnMainThread(QCoreApplication& application)
{
    static std::mutex mutex;
    static QPointer<QObject> receiver;
    std::lock_guard lock(mutex);
    if (!receiver) {
        receiver = new WorkReceiver;
        receiver->moveToThread(application.thread());
    }
    return receiver;
}

void post(QCoreApplication& application, std::function<void()> work, Completion* completion)
{
    QObject* receiver = receiverOnMainThread(application);
    auto* event = new WorkEvent(std::move(work), completion);
    ThreadSanitizer::release(event);
    const ThreadSanitizer::IgnoredAccesses insideQtsQueue;
    QCoreApplication::postEvent(receiver, event);
}
} // namespace

void MainThread::perform(std::function<void()> work, bool waitUntilDone)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || (waitUntilDone && isMainThread())) {
        work();
        return;
    }
    if (!waitUntilDone) {
        post(*application, std::move(work), nullptr);
        return;
    }
    Completion completion;
    post(*application, std::move(work), &completion);
    completion.wait();
}

bool MainThread::isMainThread()
{
    QCoreApplication* application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}
