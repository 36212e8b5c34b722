#pragma once

#include "ArtNetTestPeer.h"

#include <QCoreApplication>

#include <chrono>

// Where an ArtDmx packet's channel data starts.
inline constexpr int kArtDmxDataOffset = 18;

// Runs the main loop (the output tick lives there) until an ArtDmx carries `value` on the
// 1-based `channel`; the last value seen on it otherwise.
inline int waitForChannel(const UdpTestSocket& receiver, int channel, int value, int timeoutMs = kPatienceMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int last = -1;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        if (!frame || int(frame->size()) < kArtDmxDataOffset + channel)
            continue;
        last = (*frame)[kArtDmxDataOffset + channel - 1];
        if (last == value)
            break;
    }
    return last;
}
