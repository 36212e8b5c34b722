/*
 * Checks how background tasks are begun, ended and expired: expireAll calls the handlers of tasks
 * still running and leaves none active.
 */
#include "platform/foundation/BackgroundTask.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
TEST(BackgroundTaskTest, ExpiryCallsOnlyTasksStillRunning)
{
    std::vector<int> expired;
    const auto first = BackgroundTask::begin([&] { expired.push_back(1); });
    // Declared ahead of begin because the handler captures it by reference and needs the
    // identifier when it runs.
    BackgroundTask::Identifier second = BackgroundTask::kInvalid;
    second = BackgroundTask::begin([&] {
        expired.push_back(2);
        BackgroundTask::end(second); // handlers end their task, as they should
    });
    const auto third = BackgroundTask::begin([&] { expired.push_back(3); });
    EXPECT_NE(first, BackgroundTask::kInvalid);
    EXPECT_NE(first, second);
    EXPECT_EQ(BackgroundTask::activeCount(), 3);

    BackgroundTask::end(first);
    // Ending a task twice, or ending kInvalid, must not lower the count again.
    BackgroundTask::end(first);
    BackgroundTask::end(BackgroundTask::kInvalid);
    EXPECT_EQ(BackgroundTask::activeCount(), 2);

    BackgroundTask::expireAll();
    EXPECT_EQ(expired, (std::vector<int>{2, 3}));
    EXPECT_EQ(BackgroundTask::activeCount(), 0);
    BackgroundTask::end(third);
}
} // namespace
