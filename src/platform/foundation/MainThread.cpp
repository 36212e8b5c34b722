#include "platform/foundation/MainThread.h"

#include <QCoreApplication>
#include <QThread>

void MainThread::perform(std::function<void()> work, bool waitUntilDone)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || (waitUntilDone && isMainThread())) {
        work();
        return;
    }
    QMetaObject::invokeMethod(
        application, std::move(work), waitUntilDone ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

bool MainThread::isMainThread()
{
    QCoreApplication* application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}
