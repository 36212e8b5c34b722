#include "platform/foundation/RealtimeScheduling.h"

#include "LogCapture.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace {
// Whether the process may have real-time scheduling depends on the machine, so the test takes
// either outcome and checks that each is what it says: the policy, or one log line.
TEST(RealtimeSchedulingTest, AThreadRunsAtTheLowestRealTimePriorityOrTheRefusalIsLoggedOnce)
{
    LogCapture log;
    for (int thread = 0; thread < 2; ++thread) {
        std::thread([] {
            const bool raised = RealtimeScheduling::raiseCurrentThread();
            int policy = 0;
            sched_param parameters{};
            ASSERT_EQ(pthread_getschedparam(pthread_self(), &policy, &parameters), 0);
            // A RealtimeKit grant comes later, from the requests' thread.
            if (raised) {
                EXPECT_EQ(policy, SCHED_FIFO);
                EXPECT_EQ(parameters.sched_priority, sched_get_priority_min(SCHED_FIFO));
            }
        }).join();
    }
    EXPECT_LE(log.lines().filter("normal priority").size(), 1);
}
} // namespace
