#include "net/sACNUniverse.h"

void sACNUniverse::pack(const CID& cid, std::string_view sourceName, uint8_t priority, uint16_t number)
{
    psend_.fill(0);
    e131::pack_data_packet(psend_, cid, sourceName, priority, 0, 0, e131::kStartCodeLevels, number, kSlotCount);
    number_ = number;
    sequence_ = 0;
}

std::span<const uint8_t> sACNUniverse::stampNextPacket()
{
    e131::set_packet_sequence(psend_, sequence_);
    if (++sequence_ == 0)
        sequence_ = 1;
    return psend_;
}
