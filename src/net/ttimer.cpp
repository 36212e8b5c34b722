/*
 * Keeps the millisecond count modulo 2^32, so 4294967301 ms becomes 5.
 */
#include "net/ttimer.h"

#include <chrono>

uint32_t now_ms(const Clock& clock)
{
    const auto sinceEpoch = clock.now().time_since_epoch();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}
