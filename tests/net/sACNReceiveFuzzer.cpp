#include "net/sACNSourceMonitor.h"

#include <cstddef>
#include <cstdint>

// Any datagram, and any run of them from one monitor, is read without a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sACNSourceMonitor monitor;
    static uint32_t now = 0;
    now += 7;
    monitor.receivePacket(std::span(data, size), now);
    monitor.checkSourceExpiration(1, now);
    return 0;
}
