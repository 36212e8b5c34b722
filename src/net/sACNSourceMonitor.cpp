/*
 * Sorts packets by universe and then by CID, and keeps a small state per source that decides
 * whether a packet is used. A new source starts with waited_for_dd false; once level data is
 * flowing, handleKnownSource ends that wait on an in-order per-channel priority packet or when
 * priority_wait has run out, and from then on in-order packets go to use, which counts them.
 * checkSourceExpiration has to be called regularly with times from the same clock, because
 * receiving packets does not remove silent sources.
 */
#include "net/sACNSourceMonitor.h"

#include "platform/foundation/Log.h"

#include <algorithm>

namespace {

// A packet up to this many numbers behind the last one taken (or a repeat of it) is late.
constexpr uint8_t kLateWindow = 19;

// Adding the window in 8-bit arithmetic makes one comparison enough, even across the wrap. With
// 100 taken last, 81 to 100 give 0 to 19 and are late, while 101 gives 20 and 80 wraps to 255, so
// both are in order; after 255, 0 gives 20 and is in order.
bool isInOrder(uint8_t sequence, uint8_t lastTaken)
{
    return uint8_t(sequence - lastTaken + kLateWindow) > kLateWindow;
}

bool isStreamTerminated(const E131::DataPacket& packet)
{
    return packet.layout == E131::Layout::Ratified && (packet.options & E131::kOptionStreamTerminated) != 0;
}

} // namespace

bool sACNSourceMonitor::receivePacket(std::span<const uint8_t> datagram, uint32_t now)
{
    const auto packet = E131::parsePacket(datagram);
    return packet && receivePacket(*packet, now);
}

bool sACNSourceMonitor::receivePacket(const E131::DataPacket& packet, uint32_t now)
{
    if (packet.universe < kFirstUniverse || packet.universe > kLastUniverse)
        return false;
    const std::size_t index = packet.universe - kFirstUniverse;
    preview_[index] = (packet.options & E131::kOptionPreview) != 0;

    auto& list = sources_[index];
    const auto known = std::ranges::find_if(
        list, [&](const sACNSource& source) { return source.src_valid && source.src_cid == packet.cid; });
    return known != list.end() ? handleKnownSource(*known, packet, now) : handleNewSource(list, packet, now);
}

bool sACNSourceMonitor::handleKnownSource(sACNSource& source, const E131::DataPacket& packet, uint32_t now)
{
    // A terminated stream is not removed at once: its entry stays until active runs out, and if
    // data resumes before that, the source has to wait for per-channel priority again.
    if (isStreamTerminated(packet)) {
        source.waited_for_dd = false;
        if (packet.startCode == E131::kStartCodeLevels)
            source.doing_dmx = false;
        source.active.reset(now);
        if (source.doing_per_channel)
            source.priority_wait.reset(now);
        return false;
    }
    if (packet.startCode == E131::kStartCodeLevels) {
        source.doing_dmx = true;
        source.active.reset(now);
    } else if (packet.startCode == E131::kStartCodePerChannelPriority && source.waited_for_dd) {
        source.doing_per_channel = true;
        source.priority_wait.reset(now);
    }

    // The timers above are already reset, so a late level packet still keeps its source alive
    // although it is not used.
    const bool inOrder = isInOrder(packet.sequence, source.lastseq);
    if (inOrder)
        source.lastseq = packet.sequence;
    // Without level data the wait keeps restarting, so its 1500 ms are not used up by a source
    // that sends just priority.
    if (!source.doing_dmx) {
        source.priority_wait.reset(now);
        return false;
    }
    if (source.waited_for_dd)
        return inOrder && use(packet, false);
    if (!inOrder)
        return false;
    // Still waiting for per-channel priority: it ends the wait, or the wait runs out.
    if (packet.startCode == E131::kStartCodePerChannelPriority) {
        source.waited_for_dd = true;
        source.doing_per_channel = true;
        source.priority_wait.reset(now);
        return use(packet, true);
    }
    if (!source.priority_wait.isTimedOut(now))
        return false;
    source.waited_for_dd = true;
    source.doing_per_channel = false;
    return use(packet, true);
}

bool sACNSourceMonitor::handleNewSource(std::vector<sACNSource>& list, const E131::DataPacket& packet, uint32_t now)
{
    // A freed entry is reused, so the list grows no longer than the largest number of sources held
    // at once. Its timer intervals survive from construction, which is why the resets below are
    // enough.
    auto free = std::ranges::find_if(list, [](const sACNSource& source) { return !source.src_valid; });
    sACNSource& source = free != list.end() ? *free : list.emplace_back(now);
    source.active.reset(now);
    source.lastseq = packet.sequence;
    source.src_cid = packet.cid;
    source.src_valid = true;
    source.doing_dmx = packet.startCode == E131::kStartCodeLevels;
    // No universe is ever in a sampling period, so a new source first waits for per-channel
    // priority and its first packet is not used.
    source.waited_for_dd = false;
    source.doing_per_channel = false;
    source.priority_wait.reset(now);
    return false;
}

bool sACNSourceMonitor::use(const E131::DataPacket& packet, bool logSource)
{
    if (logSource)
        Log::info("Universe %d found priority %d source %s (%s), start code 0x%x", packet.universe, packet.priority,
            packet.sourceName.c_str(), cid_to_text(packet.cid).c_str(), packet.startCode);
    const std::size_t index = packet.universe - kFirstUniverse;
    if (packet.startCode == E131::kStartCodeLevels) {
        ++levelPackets_[index];
        if (packet.universe == kFirstUniverse) {
            // A packet with fewer than four slots overwrites just those it has; the other kept
            // levels stay from earlier packets.
            const std::size_t kept = std::min(kKeptLevelCount, packet.slotData.size());
            std::copy_n(packet.slotData.begin(), kept, firstLevels_.begin());
        }
    } else if (packet.startCode == E131::kStartCodePerChannelPriority && packet.universe == kFirstUniverse) {
        ++perChannelPriorityPackets_;
    }
    return true;
}

// The universe must be 1 to 3, since it indexes the lists directly. Once a source's wait is over,
// priority_wait serves as the timeout for its per-channel priority.
void sACNSourceMonitor::checkSourceExpiration(uint16_t universe, uint32_t now)
{
    for (sACNSource& source : sources_[universe - kFirstUniverse]) {
        if (!source.src_valid)
            continue;
        if (source.active.isTimedOut(now)) {
            source.src_valid = false;
            Log::info("Universe %d lost source %s", universe, cid_to_text(source.src_cid).c_str());
        } else if (source.doing_per_channel && source.priority_wait.isTimedOut(now)) {
            source.doing_per_channel = false;
            Log::info("Source %s stopped sending per-channel priority on universe %d",
                cid_to_text(source.src_cid).c_str(), universe);
        }
    }
}

uint64_t sACNSourceMonitor::usedPacketCount(uint16_t universe, uint8_t startCode) const
{
    if (universe < kFirstUniverse || universe > kLastUniverse)
        return 0;
    if (startCode == E131::kStartCodeLevels)
        return levelPackets_[universe - kFirstUniverse];
    if (startCode == E131::kStartCodePerChannelPriority && universe == kFirstUniverse)
        return perChannelPriorityPackets_;
    return 0;
}
