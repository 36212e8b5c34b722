#include "platform/uikit/PaintingThreads.h"

#include "platform/foundation/Log.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

bool PaintingThreads::startUpFront()
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    const int count = pool.maxThreadCount();
    struct Gate {
        QSemaphore started;
        QSemaphore opened;
    };
    const auto gate = std::make_shared<Gate>();
    // Each task holds its thread until all have started, so every one takes a thread of its own.
    for (int i = 0; i < count; ++i)
        pool.start([gate] {
            gate->started.release();
            gate->opened.acquire();
        });
    const bool allStarted = gate->started.tryAcquire(count, int(std::chrono::milliseconds(kStartWait).count()));
    gate->opened.release(count);
    if (!allStarted)
        Log::warning(
            "Could not start Qt's %d image threads at launch; scaling a large picture may stall the window", count);
    return allStarted;
}
