/*
 * Packs one packet and then restamps it in place: after pack the sequence runs 0, 1 and up to 255,
 * then 1 again.
 */
#include "net/sACNUniverse.h"

void sACNUniverse::pack(const CID& cid, std::string_view sourceName, uint8_t priority, uint16_t number)
{
    psend_.fill(0);
    E131::packDataPacket(psend_, cid, sourceName, priority, 0, 0, E131::kStartCodeLevels, number, kSlotCount);
    number_ = number;
    sequence_ = 0;
}

std::span<const uint8_t> sACNUniverse::stampNextPacket()
{
    E131::setPacketSequence(psend_, sequence_);
    if (++sequence_ == 0)
        sequence_ = 1;
    return psend_;
}
