/*
 * Looks up interface facts by taking a fresh getifaddrs() snapshot and walking its linked list,
 * where one interface can have several entries: one for its link layer and one for each of its
 * addresses. Most lookups settle on an interface name first, then walk a second snapshot for the
 * entries of that name that hold the wanted data. Nothing is cached, so two calls can give
 * different answers when the network changes between them. Results are copied out before the
 * snapshot is freed.
 */
#include "platform/net/NetworkInterfaces.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <netdb.h>
#include <netpacket/packet.h>

namespace {
constexpr char kInterfaceVariable[] = "OSTRELLA_INTERFACE";
constexpr int kMacLength = 6;

// The entries, their names and their addresses all belong to the list, so no pointer into it may
// outlive the InterfaceList.
struct InterfaceListDeleter {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};
using InterfaceList = std::unique_ptr<ifaddrs, InterfaceListDeleter>;

// A failed read gives a null list, which the loops below treat like an empty one.
InterfaceList readInterfaceList()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return nullptr;
    return InterfaceList(list);
}

bool isIPv4(const sockaddr* address)
{
    return address && address->sa_family == AF_INET;
}

// The caller must have checked isIPv4() first. The result stays in network byte order.
in_addr ipv4Of(const sockaddr* address)
{
    return reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
}

// An unset variable and an empty one both count as not configured.
std::optional<QString> configuredInterfaceName()
{
    const QByteArray name = qgetenv(kInterfaceVariable);
    if (name.isEmpty())
        return std::nullopt;
    return QString::fromLocal8Bit(name);
}

bool hasName(const ifaddrs* entry, const QString& name)
{
    return entry->ifa_name && QString::fromLocal8Bit(entry->ifa_name) == name;
}
} // namespace

std::optional<QString> chosenInterfaceName()
{
    // The configured name is returned without a look at the list, so it may name an interface that
    // is absent or down.
    if (auto configured = configuredInterfaceName())
        return configured;
    InterfaceList list = readInterfaceList();
    for (ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
        if (isIPv4(entry->ifa_addr) && (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK))
            return QString::fromLocal8Bit(entry->ifa_name);
    }
    return std::nullopt;
}

std::optional<IPv4Interface> chosenIPv4Interface(const std::optional<in_addr>& address)
{
    const std::optional<QString> name = chosenInterfaceName();
    InterfaceList list = readInterfaceList();
    for (ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
        if (!isIPv4(entry->ifa_addr) || !isIPv4(entry->ifa_netmask))
            continue;
        const in_addr entryAddress = ipv4Of(entry->ifa_addr);
        // A given address decides alone and the chosen name is ignored; otherwise the first IPv4
        // entry of the chosen name wins.
        const bool wanted = address ? entryAddress.s_addr == address->s_addr : (name && hasName(entry, *name));
        if (!wanted)
            continue;
        IPv4Interface found;
        found.name = QString::fromLocal8Bit(entry->ifa_name);
        found.address = entryAddress;
        found.netmask = ipv4Of(entry->ifa_netmask);
        found.broadcast.s_addr = found.address.s_addr | ~found.netmask.s_addr;
        found.isRunning = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        return found;
    }
    return std::nullopt;
}

void getEn0MACAddress(uint8_t mac[6])
{
    const std::optional<QString> name = chosenInterfaceName();
    if (!name)
        return;
    InterfaceList list = readInterfaceList();
    for (ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
        // The hardware address sits in the interface's AF_PACKET entry, not in its IPv4 ones, so
        // the match is by name.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || !hasName(entry, *name))
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        // The check keeps the copy within the six bytes of `mac`; link addresses of another length
        // are passed over.
        if (link->sll_halen == kMacLength)
            std::memcpy(mac, link->sll_addr, kMacLength);
    }
}

std::optional<QString> getEn0SubnetMask()
{
    const std::optional<QString> name = chosenInterfaceName();
    if (!name)
        return std::nullopt;
    std::optional<QString> mask;
    InterfaceList list = readInterfaceList();
    for (ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
        if (isIPv4(entry->ifa_addr) && isIPv4(entry->ifa_netmask) && hasName(entry, *name)) {
            char text[INET_ADDRSTRLEN] = {};
            const in_addr netmask = ipv4Of(entry->ifa_netmask);
            if (inet_ntop(AF_INET, &netmask, text, sizeof text))
                mask = QString::fromLatin1(text);
        }
    }
    return mask;
}

std::optional<sockaddr_in> firstIPv4InterfaceAddress()
{
    const std::optional<QString> configured = configuredInterfaceName();
    InterfaceList list = readInterfaceList();
    for (ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
        if (!isIPv4(entry->ifa_addr) || !entry->ifa_name)
            continue;
        // Without a configured name the test is on the name alone, not on the flags: "lo" is
        // passed over, "eth0" qualifies even while it is down.
        const bool qualifies = configured ? hasName(entry, *configured) : std::strncmp(entry->ifa_name, "lo", 2) != 0;
        if (qualifies)
            return *reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    }
    return std::nullopt;
}

std::optional<QString> stringFromSocketAddress(const sockaddr* address, bool numericHost, bool numericService)
{
    if (!address)
        return std::nullopt;
    // getnameinfo() needs the length that belongs to the address family.
    const socklen_t length = address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    char host[1025] = {};
    char service[32] = {};
    int flags = NI_NOFQDN;
    if (numericHost)
        flags |= NI_NUMERICHOST;
    if (numericService)
        flags |= NI_NUMERICSERV;
    if (getnameinfo(address, length, host, sizeof host, service, sizeof service, flags) != 0)
        return std::nullopt;
    // Falls back to the port number when the lookup succeeded but left the service text empty.
    if (!numericService && service[0] == '\0') {
        if (getnameinfo(address, length, nullptr, 0, service, sizeof service, NI_NUMERICSERV) != 0)
            return std::nullopt;
    }
    if (service[0] == '0')
        return QString::fromLocal8Bit(host);
    return QStringLiteral("%1:%2").arg(QString::fromLocal8Bit(host), QString::fromLocal8Bit(service));
}

std::optional<QString> localIPv4String()
{
    const std::optional<sockaddr_in> address = firstIPv4InterfaceAddress();
    if (!address)
        return std::nullopt;
    return stringFromSocketAddress(reinterpret_cast<const sockaddr*>(&*address), true, true);
}
