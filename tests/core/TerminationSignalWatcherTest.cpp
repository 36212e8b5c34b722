/*
 * Raises real signals in the test process and checks that they reach a callback from the main
 * loop, in order, and that the earlier handler returns once the watcher is gone.
 */
#include "core/TerminationSignalWatcher.h"

#include "WaitUntil.h"

#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace {
using Handler = void (*)(int);
Handler currentHandler(int signalNumber)
{
    // With a null new action, sigaction only reports the current one and changes nothing.
    struct sigaction action {};
    sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}
} // namespace

TEST(TerminationSignalWatcher, EachTerminationSignalReachesTheMainLoopAndHandlersComeBack)
{
    const Handler before = currentHandler(SIGINT);
    {
        std::vector<int> received;
        TerminationSignalWatcher watcher([&](int signalNumber) { received.push_back(signalNumber); });
        ASSERT_TRUE(watcher.isWatching());
        // This second watcher is destroyed at once, and the first must still receive every signal
        // below.
        EXPECT_FALSE(TerminationSignalWatcher([](int) {}).isWatching()) << "one watcher at a time";

        const std::vector<int> signalNumbers{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
        for (const int signalNumber : signalNumbers)
            std::raise(signalNumber);
        // std::raise returns only after the handler has run, so an empty list shows that delivery
        // waits for the loop.
        EXPECT_TRUE(received.empty()) << "the handler itself calls nothing";
        waitUntil([&] { return received.size() == signalNumbers.size(); });
        EXPECT_EQ(received, signalNumbers);
    }
    EXPECT_EQ(currentHandler(SIGINT), before);
}
