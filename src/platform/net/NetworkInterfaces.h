#pragma once

#include <QString>

#include <cstdint>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>

// Questions about this machine's network interfaces, answered from the system's interface
// list. "en0" is the console's network interface: the one named by OSTRELLA_INTERFACE, else
// the first up, non-loopback interface with an IPv4 address.

// The console's network interface as the Art-Net library uses it.
struct IPv4Interface {
    QString name;
    in_addr address{};
    in_addr netmask{};
    in_addr broadcast{}; // address | ~netmask
    bool isRunning = false; // up, with its link running
};

// The name of "en0", or nothing when no interface qualifies.
std::optional<QString> chosenInterfaceName();
// The first IPv4 address of "en0"; with `address` given, the interface that holds it.
std::optional<IPv4Interface> chosenIPv4Interface(const std::optional<in_addr>& address = std::nullopt);

// Fills `mac` with the link-layer address of "en0"; leaves it as it was when there is none.
void getEn0MACAddress(uint8_t mac[6]);
// The IPv4 netmask of "en0" as dotted text.
std::optional<QString> getEn0SubnetMask();
// The console's own IPv4 address: the first IPv4 address of the interface named by
// OSTRELLA_INTERFACE, else of the first interface whose name does not begin with "lo".
std::optional<sockaddr_in> firstIPv4InterfaceAddress();
// Host text, with ":service" unless the service text begins with "0".
std::optional<QString> stringFromSocketAddress(const sockaddr* address, bool numericHost, bool numericService);
// stringFromSocketAddress(firstIPv4InterfaceAddress(), numeric, numeric).
std::optional<QString> localIPv4String();
