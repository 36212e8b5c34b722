/*
 * Checks that a server refused its threads reports the failure, and that the same object can start
 * afterwards.
 */
#include "platform/foundation/ThreadStart.h"
#include "platform/http/HTTPServer.h"

#include <gtest/gtest.h>

namespace {
TEST(HTTPServerStart, AServerWhoseThreadsAreRefusedDoesNotStartAndSaysWhy)
{
    HTTPServer server([] { return std::unique_ptr<HTTPConnection>(); });
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ListenFailure failure;
    {
        // The refusal lasts for this block only; the start after it runs with threads allowed.
        const ThreadStart::RefusalForTesting refusal;
        EXPECT_FALSE(server.start(loopback, &failure));
    }
    EXPECT_EQ(failure.reason, "cannot start its threads");
    EXPECT_FALSE(server.isRunning());
    EXPECT_TRUE(server.start(loopback, &failure));
}
} // namespace
