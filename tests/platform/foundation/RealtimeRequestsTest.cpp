#include "platform/foundation/RealtimeRequests.h"

#include "LogCapture.h"
#include "WaitUntil.h"
#include "platform/foundation/ThreadStart.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// A stand-in for RealtimeKit that answers each request once released (or after the patience,
// so that a requester that waits for its answer fails instead of hanging).
class HeldService {
public:
    explicit HeldService(QString answer)
        : answer_(std::move(answer))
        , released_(release_.get_future().share())
    {
    }
    RealtimeRequests::Ask ask()
    {
        return [this](pid_t tid, int) {
            {
                std::lock_guard lock(mutex_);
                tids_.push_back(tid);
            }
            ++asked;
            released_.wait_for(kHeld);
            return answer_;
        };
    }
    RealtimeRequests::Answered answered()
    {
        return [this](const QString&) { ++answers; };
    }
    void release() { release_.set_value(); }
    bool wasAskedFor(pid_t tid)
    {
        std::lock_guard lock(mutex_);
        return std::find(tids_.begin(), tids_.end(), tid) != tids_.end();
    }
    // Waits on a thread other than the main one, where no event loop is to be run.
    static bool settle(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (!done() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    }

    std::atomic<int> asked{0};
    std::atomic<int> answers{0};

private:
    static constexpr auto kHeld = std::chrono::seconds(2);
    const QString answer_;
    std::promise<void> release_;
    const std::shared_future<void> released_;
    std::mutex mutex_;
    std::vector<pid_t> tids_;
};

// A first thread's request is answered while the thread already runs; a second thread asks
// only when the first was granted.
TEST(RealtimeRequestsTest, AThreadRunsOnWhileItsRequestIsOutAndNoneAsksAfterARefusal)
{
    struct Case {
        QString firstAnswer;
        bool secondQueued;
        int asked;
    };
    for (const Case& c : {Case{"no system bus", false, 1}, Case{"", true, 2}}) {
        HeldService service(c.firstAnswer);
        RealtimeRequests requests(service.ask(), service.answered());
        std::thread([&] {
            EXPECT_TRUE(requests.requestForCurrentThread(1));
            EXPECT_EQ(service.answers, 0) << "the thread went on before its answer came";
            EXPECT_TRUE(HeldService::settle([&] { return service.asked == 1; }));
            service.release();
        }).join();
        std::thread([&] {
            EXPECT_EQ(requests.requestForCurrentThread(1), c.secondQueued) << c.firstAnswer.toStdString();
            EXPECT_TRUE(HeldService::settle([&] { return service.answers == c.asked; }));
        }).join();
        EXPECT_EQ(service.asked, c.asked) << c.firstAnswer.toStdString();
    }
}

// The id of an ended thread may be given to a new one: no request goes out for it.
TEST(RealtimeRequestsTest, AThreadThatEndsBeforeItsRequestWentOutIsNotAskedFor)
{
    HeldService service({});
    RealtimeRequests requests(service.ask(), service.answered());
    std::promise<void> firstMayEnd;
    std::thread first([&] {
        requests.requestForCurrentThread(1);
        firstMayEnd.get_future().wait();
    });
    ASSERT_TRUE(HeldService::settle([&] { return service.asked == 1; }));
    std::atomic<pid_t> ended{0};
    std::thread([&] {
        ended = gettid();
        requests.requestForCurrentThread(1);
    }).join();
    service.release();
    firstMayEnd.set_value();
    first.join();
    std::thread([&] {
        requests.requestForCurrentThread(1);
        EXPECT_TRUE(HeldService::settle([&] { return service.answers == 2; }));
    }).join();
    EXPECT_FALSE(service.wasAskedFor(ended)) << "the ended thread's request was dropped";
    EXPECT_EQ(service.asked, 2) << "the later one went out";
}
// Without its thread no request goes out: the asking thread runs on at normal priority, and a
// later one asks again once threads can start.
TEST(RealtimeRequestsTest, ARefusedRequestsThreadLeavesTheAskerAtNormalPriority)
{
    const LogCapture log;
    HeldService service({});
    RealtimeRequests requests(service.ask(), service.answered());
    {
        const ThreadStart::RefusalForTesting refusal;
        std::thread([&] { EXPECT_FALSE(requests.requestForCurrentThread(1)); }).join();
    }
    EXPECT_TRUE(log.contains("Could not start the RealtimeKit requests thread"));
    service.release();
    std::thread([&] {
        EXPECT_TRUE(requests.requestForCurrentThread(1));
        EXPECT_TRUE(HeldService::settle([&] { return service.answers == 1; }));
    }).join();
}
} // namespace
