/*
 * Runs a ServiceBrowser against the fake network and records what it tells its delegate. The test
 * announces a service, the browser asks for it to be resolved, the test answers, and the recorder
 * receives the host. Each test makes the network first, then the recorder, then the browser:
 * locals are destroyed in reverse, and the browser uses both until its end.
 */
#include "FakeServiceBrowserBackend.h"

#include <gtest/gtest.h>

// Services found, resolved to their first IPv4 address, and removed; a missing daemon.
namespace {
// The callbacks capture this object's address, so it must neither move nor be destroyed before the
// browser.
struct Recorder {
    ServiceBrowser::Delegate delegate()
    {
        return {[this](const ServiceBrowser::Host& host) { resolved.push_back(host); },
            [this](const QString& name, const QString& hostName, bool) { removed.emplace_back(name, hostName); },
            [this] { ++foundAll; }};
    }
    std::vector<ServiceBrowser::Host> resolved;
    std::vector<std::pair<QString, QString>> removed;
    int foundAll = 0;
};

TEST(ServiceBrowserTest, FoundServicesResolveToTheirFirstIPv4Address)
{
    FakeServiceNetwork network;
    Recorder recorder;
    ServiceBrowser browser(recorder.delegate());
    ASSERT_TRUE(browser.search(QStringLiteral("_osc._udp")));
    EXPECT_EQ(network.browsedType(), "_osc._udp");

    // The flag says that more will follow, so only the second announcement completes the batch and
    // the count below is 1.
    network.announce(QStringLiteral("Desk"), true);
    network.announce(QStringLiteral("Wall"));
    EXPECT_EQ(network.resolveRequests(), (std::vector<QString>{QStringLiteral("Desk"), QStringLiteral("Wall")}));
    EXPECT_EQ(recorder.foundAll, 1);

    const struct {
        std::vector<QString> addresses;
        const char* listedAs;
    } cases[] = {
        {{QStringLiteral("10.0.0.7")}, "10.0.0.7"},
        {{QStringLiteral("fe80::1"), QStringLiteral("10.0.0.8"), QStringLiteral("10.0.0.9")}, "10.0.0.8"},
        {{QStringLiteral("fe80::1")}, nullptr},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        // Every case resolves the same service again, so earlier hosts must go before the count is
        // checked.
        recorder.resolved.clear();
        network.resolve(QStringLiteral("Desk"), QStringLiteral("desk.local"), c.addresses, 9100);
        if (!c.listedAs) {
            EXPECT_TRUE(recorder.resolved.empty());
            continue;
        }
        ASSERT_EQ(recorder.resolved.size(), 1u) << c.listedAs;
        const ServiceBrowser::Host& host = recorder.resolved.front();
        EXPECT_EQ(host.name, "Desk");
        EXPECT_EQ(host.hostName, "desk.local");
        EXPECT_EQ(host.ip, c.listedAs);
        EXPECT_EQ(host.port, 9100);
    }
}

TEST(ServiceBrowserTest, RemovalNamesTheHostTheServiceResolvedTo)
{
    FakeServiceNetwork network;
    Recorder recorder;
    ServiceBrowser browser(recorder.delegate());
    ASSERT_TRUE(browser.search(QStringLiteral("_osc._udp")));
    network.announce(QStringLiteral("Desk"));
    network.resolve(QStringLiteral("Desk"), QStringLiteral("desk.local"), {QStringLiteral("10.0.0.7")}, 9100);
    // A removal carries the service but no host name, so the browser has to remember "desk.local"
    // from the resolve. A service it never resolved is still reported, with an empty host name.
    network.remove(QStringLiteral("Desk"));
    network.remove(QStringLiteral("Never resolved"));
    EXPECT_EQ(recorder.removed,
        (std::vector<std::pair<QString, QString>>{
            {QStringLiteral("Desk"), QStringLiteral("desk.local")}, {QStringLiteral("Never resolved"), QString()}}));
}

TEST(ServiceBrowserTest, WithoutADaemonTheBrowserStaysOff)
{
    FakeServiceNetwork network(false);
    Recorder recorder;
    ServiceBrowser browser(recorder.delegate());
    // The backend is made but refuses to browse, and the browser must pass that on to its caller.
    EXPECT_FALSE(browser.search(QStringLiteral("_osc._udp")));
    EXPECT_FALSE(network.isBrowsing());
}

TEST(ServiceBrowserTest, DestroyingTheBrowserEndsTheSearch)
{
    FakeServiceNetwork network;
    Recorder recorder;
    {
        // The inner scope ends the browser while the network still lives. Its backend goes with
        // it, and that backend's destructor is what clears the search.
        ServiceBrowser browser(recorder.delegate());
        ASSERT_TRUE(browser.search(QStringLiteral("_osc._udp")));
        EXPECT_TRUE(network.isBrowsing());
    }
    EXPECT_FALSE(network.isBrowsing());
}
} // namespace
