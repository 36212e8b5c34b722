// The poll cycle of ARTNETMasterNode: ArtPoll out, replies collected for a while, the node
// list published, and a stale list emptied.
#include "net/ARTNETMasterNode.h"
#include "net/NetNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/net/NetworkInterfaces.h"
#include "show/ArtNetNodeEntry.h"
#include "show/NotificationNames.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {
constexpr uint8_t kTalkToMe = 0xFF;
// Polls that only count up: ten take pollCount_ from 0 to 10, then the eleventh flushes the list,
// sets the count back to 0 and is still sent.
constexpr int kPollsBetweenFlushes = 10;
constexpr double kCollectSeconds = 3.1;
constexpr double kNextPollSeconds = 0.66;
constexpr double kStaleSeconds = 15.0;

// The length stops at the first NUL or at N, so a field filled to its last byte without a
// terminator is not read past its end.
template <size_t N> QString fieldText(const std::array<char, N>& field)
{
    return QString::fromUtf8(field.data(), static_cast<qsizetype>(strnlen(field.data(), N)));
}

template <size_t N> std::shared_ptr<ArtNetNodeEntry::Numbers> numbers(const std::array<uint8_t, N>& bytes)
{
    return std::make_shared<ArtNetNodeEntry::Numbers>(bytes.begin(), bytes.end());
}

// Copies what it needs out of the packet, so an entry stays usable after the library's list is
// flushed.
std::shared_ptr<ArtNetNodeEntry> entryFromReply(const ArtNet::PollReplyPacket& reply)
{
    auto entry = std::make_shared<ArtNetNodeEntry>();
    entry->setIp(QStringLiteral("%1.%2.%3.%4").arg(reply.ip[0]).arg(reply.ip[1]).arg(reply.ip[2]).arg(reply.ip[3]));
    const auto& mac = reply.mac;
    entry->setMacAddress(
        QString::asprintf("%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]));
    entry->setManufacturerCode(QString::asprintf("%x%x", reply.estaManHi, reply.estaManLo));
    entry->setShortName(fieldText(reply.shortName));
    entry->setLongName(fieldText(reply.longName));
    entry->setNumPorts(static_cast<int16_t>(reply.numPorts));
    // Net in the high byte, subnet switch in the low one: net 1 and switch 2 give 258.
    entry->setSubnet(static_cast<int16_t>(reply.netSwitch << 8 | reply.subSwitch));
    entry->setPortTypes(numbers(reply.portTypes));
    entry->setInputUniverses(numbers(reply.swIn));
    entry->setOutputUniverses(numbers(reply.swOut));
    return entry;
}
} // namespace

void ARTNETMasterNode::pollArtNet()
{
    if (!node_)
        return;
    if (pollCount_ < kPollsBetweenFlushes) {
        ++pollCount_;
    } else {
        resetNodeListforNode(node_);
        pollCount_ = 0;
    }
    artnet_send_poll(node_, nullptr, kTalkToMe);
}

void ARTNETMasterNode::artPollDidReply()
{
    lastPollDate_ = clock_.now();
    // The first reply opens the collecting window and later ones only refresh lastPollDate_.
    // Restarting the timer for each reply would let steady replies put off publishing.
    if (pollResultTimer_ && pollResultTimer_->isValid() && polling_)
        return;
    if (pollResultTimer_)
        pollResultTimer_->invalidate();
    pollResultTimer_ = scheduleTimer(kCollectSeconds, false, &ARTNETMasterNode::pollResultsArtNet);
    polling_ = true;
}

void ARTNETMasterNode::pollResultsArtNet()
{
    ArtNetNodeEntryList entries = nodeListforNode(node_);
    // A missing name sorts as an empty one, ahead of the named nodes; nodes with equal names keep
    // the library's order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a->shortName().value_or(QString()) < b->shortName().value_or(QString());
    });
    NotificationCenter::defaultCenter().post(NotificationName::ArtNetPollDidReply, entries, this);
    if (pollResultTimer_)
        pollResultTimer_->invalidate();
    pollResultTimer_.reset();
    polling_ = false;
    schedulePoll();
}

void ARTNETMasterNode::cleanupNodeList()
{
    // Counted from the latest reply. Clearing the date makes a silence publish the empty list
    // once, until another reply sets it again.
    if (lastPollDate_ && clock_.now() - *lastPollDate_ >= secondsToDuration(kStaleSeconds)) {
        lastPollDate_.reset();
        if (node_ && isConnected_)
            resetNodeListforNode(node_);
        pollCount_ = 0;
        NotificationCenter::defaultCenter().post(NotificationName::ArtNetPollDidReply, ArtNetNodeEntryList(), this);
    }
    // Runs even when nothing was stale: pollArtNet() schedules nothing itself, so a poll that
    // nobody answers would otherwise end the cycle.
    schedulePoll();
}

void ARTNETMasterNode::schedulePoll()
{
    // Drops a pending poll first, so calls from both pollResultsArtNet() and cleanupNodeList()
    // leave one poll waiting, timed from the last call.
    if (pollTimer_)
        pollTimer_->invalidate();
    pollTimer_ = scheduleTimer(kNextPollSeconds, false, &ARTNETMasterNode::pollArtNet);
}

ArtNetNodeEntryList ARTNETMasterNode::nodeListforNode(artnet_node node)
{
    if (!node || !isConnected_)
        return {};
    const std::optional<QString> localAddress = localIPv4String();
    // Listing also refreshes the node's own address, which becomes empty when there is no local
    // one.
    setIPAddress(localAddress.value_or(QString()));
    return nodeEntries(artnet_get_nl(node), localAddress);
}

// Precondition: node is not null; the callers test it first.
void ARTNETMasterNode::resetNodeListforNode(artnet_node node)
{
    artnet_nl_flush(artnet_get_nl(node));
}

ArtNetNodeEntryList ARTNETMasterNode::nodeEntries(artnet_node_list list, const std::optional<QString>& localAddress)
{
    const QStringList parts = localAddress.value_or(QString()).split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return {};
    const int first = parts[0].toInt();
    const int second = parts[1].toInt();
    ArtNetNodeEntryList entries;
    for (artnet_node_entry reply = artnet_nl_first(list); reply; reply = artnet_nl_next(list)) {
        // Only nodes of the console's own /16.
        if (reply->ip[0] == first && reply->ip[1] == second)
            entries.push_back(entryFromReply(*reply));
    }
    return entries;
}
