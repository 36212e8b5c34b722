/*
 * Checks the interface queries in three situations: loopback named by an environment variable, no
 * variable at all, and a name that doesn't exist. The variable is changed through a guard object,
 * so each change ends with its scope. The expected values are those Linux gives loopback, and the
 * case without an interface is skipped where others exist, since one of them could be picked.
 */
#include "platform/net/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <ifaddrs.h>

// These tests run in a network namespace of their own, where loopback is the only interface.
namespace {
// A null value removes the variable, which differs from setting it to an empty one.
class InterfaceVariable {
public:
    explicit InterfaceVariable(const char* value)
    {
        if (value)
            qputenv("OSTRELLA_INTERFACE", value);
        else
            qunsetenv("OSTRELLA_INTERFACE");
    }
    ~InterfaceVariable() { qputenv("OSTRELLA_INTERFACE", saved_); }

private:
    // The initializer runs before the constructor's body, so this reads the value from before the
    // change.
    QByteArray saved_ = qgetenv("OSTRELLA_INTERFACE");
};

bool onlyLoopbackExists()
{
    ifaddrs* list = nullptr;
    // A failure counts as "no", which skips the test instead of running it on unknown ground.
    if (getifaddrs(&list) != 0)
        return false;
    bool onlyLoopback = true;
    // An interface can appear several times, once per address, so every entry is compared by name.
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next)
        onlyLoopback = onlyLoopback && std::strcmp(entry->ifa_name, "lo") == 0;
    freeifaddrs(list);
    return onlyLoopback;
}

// Takes the port in host order; port and address are stored in network order, as socket addresses
// require.
sockaddr_in ipv4(const char* address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    inet_pton(AF_INET, address, &result.sin_addr);
    return result;
}

TEST(NetworkInterfacesTest, SocketAddressText)
{
    const sockaddr_in interfaceAddress = ipv4("192.168.1.20", 0);
    const sockaddr_in withPort = ipv4("192.168.1.20", 8000);
    EXPECT_EQ(stringFromSocketAddress(reinterpret_cast<const sockaddr*>(&interfaceAddress), true, true),
        QStringLiteral("192.168.1.20"));
    EXPECT_EQ(stringFromSocketAddress(reinterpret_cast<const sockaddr*>(&withPort), true, true),
        QStringLiteral("192.168.1.20:8000"));
    EXPECT_EQ(stringFromSocketAddress(nullptr, true, true), std::nullopt);
}

TEST(NetworkInterfacesTest, TheNamedInterfaceIsTheConsolesOwn)
{
    InterfaceVariable named("lo");
    std::array<uint8_t, 6> mac;
    // Loopback's hardware address is all zeros, so the buffer starts with another value to show
    // that six bytes were really written.
    mac.fill(0xAA);
    getEn0MACAddress(mac.data());

    EXPECT_EQ(chosenInterfaceName(), QStringLiteral("lo"));
    EXPECT_EQ(getEn0SubnetMask(), QStringLiteral("255.0.0.0"));
    EXPECT_EQ(localIPv4String(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(mac, (std::array<uint8_t, 6>{}));
    const std::optional<IPv4Interface> chosen = chosenIPv4Interface();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->broadcast.s_addr, ipv4("127.255.255.255", 0).sin_addr.s_addr);
}

TEST(NetworkInterfacesTest, NoNetworkInterfaceGivesNothing)
{
    if (!onlyLoopbackExists())
        GTEST_SKIP() << "needs a network namespace with loopback alone";
    // Unset, the choice must pass over loopback; "none0" matches no interface. The cast gives both
    // entries one type, without which the list's type can't be deduced.
    for (const char* variable : {static_cast<const char*>(nullptr), "none0"}) {
        InterfaceVariable named(variable);
        std::array<uint8_t, 6> mac;
        mac.fill(0xAA);
        getEn0MACAddress(mac.data());

        EXPECT_EQ(getEn0SubnetMask(), std::nullopt) << variable;
        EXPECT_FALSE(firstIPv4InterfaceAddress()) << variable;
        EXPECT_EQ(localIPv4String(), std::nullopt) << variable;
        EXPECT_FALSE(chosenIPv4Interface()) << variable;
        // Without an interface the buffer must be left untouched, not zeroed.
        EXPECT_EQ(mac, (std::array<uint8_t, 6>{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA})) << variable;
    }
}
} // namespace
