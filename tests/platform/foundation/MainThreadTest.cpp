/*
 * Checks handing work to the main thread, where the last argument of perform says whether the
 * caller waits for it. The tests themselves run on the main thread and turn its event loop by
 * hand, so queued work runs at points they choose. A worker that waits depends on that loop, so
 * those tests process events until an atomic flag is set, and join only then.
 */
#include "platform/foundation/MainThread.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
TEST(MainThreadTest, QueuedWorkRunsLaterOnTheMainThreadInOrder)
{
    std::vector<int> order;
    std::vector<bool> onMain;
    std::thread worker([&] {
        // Each piece of work takes its own copy of step, because the loop variable is gone by the
        // time the work runs.
        for (int step = 0; step < 3; ++step)
            MainThread::perform(
                [&, step] {
                    order.push_back(step);
                    onMain.push_back(MainThread::isMainThread());
                },
                false);
    });
    // Joining first fixes the order: 0, 1 and 2 are queued before 3 is posted.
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
    // The main thread cannot wait for its own loop to run the work, so the work has to run inside
    // the call.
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
    // Joining here without turning the loop would deadlock: the worker waits for work that only
    // this thread can run.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_TRUE(workerSawResult);
}

// Plain data crosses in both directions: what the poster wrote before posting is seen by the
// work, and what waited-for work wrote is seen by the poster once perform returns. Under
// ThreadSanitizer a hand-off it cannot see fails here as a data race.
TEST(MainThreadTest, WritesBeforeAHandOffAreSeenAfterIt)
{
    std::vector<int> posted;
    std::vector<int> seenOnMain;
    std::vector<int> answered;
    std::vector<int> seenByWorker;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        posted = {1, 2, 3};
        // Nobody waits for this one, but it is queued ahead of the waited-for work below, so it
        // too has run by the time done is set.
        MainThread::perform([&] { seenOnMain = posted; }, false);
        MainThread::perform([&] { answered = {4, 5}; }, true);
        seenByWorker = answered;
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(seenOnMain, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(seenByWorker, (std::vector<int>{4, 5}));
}
} // namespace
