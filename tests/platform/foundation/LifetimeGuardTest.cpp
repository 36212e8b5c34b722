#include "platform/foundation/LifetimeGuard.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {
// Work queued through a guard runs on a later pass of the main loop while the guard lasts,
// and not at all once it has ended, whichever way it ended and wherever it was queued from.
TEST(LifetimeGuardTest, QueuedWorkRunsOnlyWhileTheGuardLasts)
{
    enum class Ending { None, Destroyed, Ended };
    for (const Ending ending : {Ending::None, Ending::Destroyed, Ending::Ended}) {
        for (const bool fromWorker : {false, true}) {
            std::vector<int> ran;
            auto guard = std::make_unique<LifetimeGuard>();
            const auto queue = [&] { guard->performOnMainThread([&] { ran.push_back(1); }); };
            if (fromWorker)
                std::thread(queue).join();
            else
                queue();
            EXPECT_TRUE(ran.empty()) << "queued, not run at once";
            if (ending == Ending::Destroyed)
                guard.reset();
            else if (ending == Ending::Ended)
                guard->end();
            QCoreApplication::processEvents();
            EXPECT_EQ(ran.size(), ending == Ending::None ? 1u : 0u)
                << "ending " << int(ending) << (fromWorker ? ", queued on a worker" : ", queued on main");
        }
    }
}

TEST(LifetimeGuardTest, AGuardedCallbackTakesItsArgumentsAndGoesQuietWithTheGuard)
{
    std::vector<int> answers;
    std::function<void(int)> answer;
    {
        LifetimeGuard guard;
        answer = guard.guarded<int>([&](int button) { answers.push_back(button); });
        answer(2);
    }
    answer(3);
    EXPECT_EQ(answers, std::vector<int>{2});

    LifetimeGuard ended;
    ended.end();
    ended.guarded([&] { answers.push_back(4); })();
    EXPECT_EQ(answers, std::vector<int>{2}) << "a callback made after the end never runs";
}
} // namespace
