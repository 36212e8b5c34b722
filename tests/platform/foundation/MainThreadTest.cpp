#include "platform/foundation/MainThread.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
TEST(MainThreadTest, QueuedWorkRunsLaterOnTheMainThreadInOrder)
{
    std::vector<int> order;
    std::vector<bool> onMain;
    std::thread worker([&] {
        for (int step = 0; step < 3; ++step)
            MainThread::perform(
                [&, step] {
                    order.push_back(step);
                    onMain.push_back(MainThread::isMainThread());
                },
                false);
    });
    worker.join();
    MainThread::perform([&] { order.push_back(3); }, false);
    EXPECT_TRUE(order.empty()) << "queued work must wait for the event loop";

    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
}

TEST(MainThreadTest, WaitingRunsInlineOnMainAndBlocksAWorker)
{
    bool ranInline = false;
    MainThread::perform([&] { ranInline = true; }, true);
    EXPECT_TRUE(ranInline);

    std::atomic<bool> workerSawResult = false;
    std::atomic<bool> done = false;
    bool ranOnMain = false;
    std::thread worker([&] {
        EXPECT_FALSE(MainThread::isMainThread());
        MainThread::perform([&] { ranOnMain = MainThread::isMainThread(); }, true);
        workerSawResult = ranOnMain;
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_TRUE(workerSawResult);
}
} // namespace
