#pragma once

#include "net/CID.h"
#include "net/ttimer.h"

#include <cstdint>

// One source seen on a received universe.
struct sACNSource {
    static constexpr int32_t kSourceLossTimeout = 2500; // ms without level data: source lost
    static constexpr int32_t kPerChannelPriorityWait = 1500; // ms to wait for per-channel priority

    explicit sACNSource(uint32_t now)
        : active(now)
        , priority_wait(now)
    {
        active.setInterval(kSourceLossTimeout);
        priority_wait.setInterval(kPerChannelPriorityWait);
    }

    CID src_cid;
    bool src_valid = false; // the entry holds a live source
    uint8_t lastseq = 0; // last sequence number taken in order
    ttimer active;
    bool waited_for_dd = false; // the wait for per-channel priority is over
    bool doing_dmx = false; // sends level data (start code 0)
    bool doing_per_channel = false; // sends per-channel priority (start code 0xDD)
    ttimer priority_wait;
};
