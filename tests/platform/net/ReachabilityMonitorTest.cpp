/*
 * Checks the reachability status by changing what it depends on: first the environment variable
 * that names the interface, then the state of loopback itself. The second test starts the
 * notifier, switches loopback off and on with the ip command, and waits for one post after each
 * switch. That needs root and a namespace without other interfaces, or the test is skipped.
 */
#include "platform/net/ReachabilityMonitor.h"

#include "WaitUntil.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

// Runs in a network namespace of its own, where switching loopback off and on again touches
// nothing else.
namespace {
bool inPrivateNamespace()
{
    // The ip command prints one link per line and grep succeeds if any line isn't loopback, so a
    // nonzero result means there is no other.
    return getuid() == 0 && std::system("ip -o link show | grep -qv ': lo:'") != 0;
}

TEST(ReachabilityMonitorTest, StatusFollowsTheConsolesInterface)
{
    ReachabilityMonitor& monitor = ReachabilityMonitor::reachabilityForLocalWiFi();
    EXPECT_EQ(monitor.currentReachabilityStatus(), ReachabilityMonitor::ReachableViaWiFi);
    const QByteArray saved = qgetenv("OSTRELLA_INTERFACE");
    qputenv("OSTRELLA_INTERFACE", "none0");
    // No notifier runs here, so the status has to be worked out when asked.
    EXPECT_EQ(monitor.currentReachabilityStatus(), ReachabilityMonitor::NotReachable);
    qputenv("OSTRELLA_INTERFACE", saved);
}

TEST(ReachabilityMonitorTest, PostsWhenTheInterfaceGoesDownAndComesBack)
{
    if (!inPrivateNamespace())
        GTEST_SKIP() << "needs a network namespace of its own";
    ReachabilityMonitor& monitor = ReachabilityMonitor::reachabilityForLocalWiFi();
    ASSERT_TRUE(monitor.startNotifier());
    int received = 0;
    int statusSeen = -1;
    // The handler refers to locals, so it is removed below under the same key, the test object.
    NotificationCenter::defaultCenter().addObserver(
        ReachabilityMonitor::changedNotification, &monitor,
        [&](const Notification&) {
            ++received;
            statusSeen = monitor.currentReachabilityStatus();
        },
        this);

    ASSERT_EQ(std::system("ip link set lo down"), 0);
    // Waits for at least one post, leaving the exact count to the end of the test.
    ASSERT_TRUE(waitUntil([&] { return received >= 1; }));
    EXPECT_EQ(statusSeen, ReachabilityMonitor::NotReachable);

    ASSERT_EQ(std::system("ip link set lo up"), 0);
    ASSERT_TRUE(waitUntil([&] { return received >= 2; }));
    EXPECT_EQ(statusSeen, ReachabilityMonitor::ReachableViaWiFi);

    // Gives pending events up to 200 ms, so that a surplus post would still be counted.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(received, 2) << "one post per change of the status";
    NotificationCenter::defaultCenter().removeObserver(this);
    monitor.stopNotifier();
}
} // namespace
