#include "core/TerminationSignalWatcher.h"

#include "WaitUntil.h"

#include <csignal>
#include <vector>

#include <gtest/gtest.h>

namespace {
using Handler = void (*)(int);
Handler currentHandler(int signalNumber)
{
    struct sigaction action {};
    sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}
} // namespace

TEST(TerminationSignalWatcher, InterruptAndTerminateReachTheMainLoopAndHandlersComeBack)
{
    const Handler before = currentHandler(SIGINT);
    {
        std::vector<int> received;
        TerminationSignalWatcher watcher([&](int signalNumber) { received.push_back(signalNumber); });
        ASSERT_TRUE(watcher.isWatching());
        EXPECT_FALSE(TerminationSignalWatcher([](int) {}).isWatching()) << "one watcher at a time";

        std::raise(SIGINT);
        std::raise(SIGTERM);
        EXPECT_TRUE(received.empty()) << "the handler itself calls nothing";
        waitUntil([&] { return received.size() == 2; });
        EXPECT_EQ(received, (std::vector<int>{SIGINT, SIGTERM}));
    }
    EXPECT_EQ(currentHandler(SIGINT), before);
}
