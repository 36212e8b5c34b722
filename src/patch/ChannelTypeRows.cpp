/*
 * Translates between picker rows and channel types through fixed tables, one order per group of
 * fixture types, and applies a chosen type to a channel. Lookups in both directions go through
 * order(), so a fixture type without a table gives an empty span and therefore no row and no type.
 * The setters change the channel first and call updateRange last, because the range update reads
 * the channel's new type to choose between widening and recounting.
 */
#include "patch/ChannelTypeRows.h"

#include "patch/ChannelPatch.h"
#include "show/QTXOstrellaOutTrack.h"

#include <algorithm>
#include <array>

namespace {
using T = KVDMXChannel;

// Each order must name all kRowCount types: a missing entry would still compile and be filled with
// 0.
constexpr std::array<int, ChannelTypeRows::kRowCount> kStandardOrder{T::Power, T::ReversePower, T::ConstantValue,
    T::Red, T::Green, T::Blue, T::Alpha, T::Cyan, T::Magenta, T::Yellow, T::X, T::Y, T::XFine, T::YFine, T::None};
constexpr std::array<int, ChannelTypeRows::kRowCount> kXYOrder{T::X, T::Y, T::XFine, T::YFine, T::ConstantValue,
    T::Power, T::ReversePower, T::Red, T::Green, T::Blue, T::Alpha, T::Cyan, T::Magenta, T::Yellow, T::None};
// Differs from kXYOrder only in rows 1 and 2: each fine type follows its coarse one here, so row 1
// is XFine instead of Y.
constexpr std::array<int, ChannelTypeRows::kRowCount> kXYFineOrder{T::X, T::XFine, T::Y, T::YFine, T::ConstantValue,
    T::Power, T::ReversePower, T::Red, T::Green, T::Blue, T::Alpha, T::Cyan, T::Magenta, T::Yellow, T::None};

// Looked up by type, so the sequence is free except for the last entry: row() falls back to it, so
// None must stay there.
constexpr std::array<ChannelTypeRows::Row, ChannelTypeRows::kRowCount> kRows{{
    {T::Power, "Power", "chbox_mini_purp.png"},
    {T::ReversePower, "Reverse Power", "chbox_mini_orange.png"},
    {T::ConstantValue, "Constant", "chbox_mini_coolgrey.png"},
    {T::Red, "Red", "chbox_mini_red.png"},
    {T::Green, "Green", "chbox_mini_green.png"},
    {T::Blue, "Blue", "chbox_mini_blue.png"},
    {T::Alpha, "Alpha", "chbox_mini_grey.png"},
    {T::Cyan, "Cyan", "chbox_mini_cyan.png"},
    {T::Magenta, "Magenta", "chbox_mini_magenta.png"},
    {T::Yellow, "Yellow", "chbox_mini_yellow.png"},
    {T::X, "X Value", "chbox_mini_pink1.png"},
    {T::Y, "Y Value", "chbox_mini_pink2.png"},
    {T::XFine, "X Fine Value", "chbox_mini_pink1b.png"},
    {T::YFine, "Y Fine Value", "chbox_mini_pink2b.png"},
    {T::None, "None", "chbox_mini_none.png"},
}};
} // namespace

// The span points into constants that live as long as the program, so callers may keep it.
std::span<const int> ChannelTypeRows::order(int fixtureType)
{
    switch (fixtureType) {
    case QTXOstrellaOutTrack::Intensity:
    case QTXOstrellaOutTrack::ColorChanger:
    case QTXOstrellaOutTrack::SoundControl:
        return kStandardOrder;
    case QTXOstrellaOutTrack::XY8Bit:
        return kXYOrder;
    case QTXOstrellaOutTrack::XY16Bit:
        return kXYFineOrder;
    default:
        return {};
    }
}

const ChannelTypeRows::Row& ChannelTypeRows::row(int type)
{
    const auto found = std::find_if(kRows.begin(), kRows.end(), [type](const Row& row) { return row.type == type; });
    return found != kRows.end() ? *found : kRows.back();
}

std::optional<int> ChannelTypeRows::typeForRow(int fixtureType, int row)
{
    const auto rows = order(fixtureType);
    // The sign is tested before the cast, since a negative row would turn into a huge size_t. With
    // 15 rows, 14 is the last valid index.
    if (row < 0 || size_t(row) >= rows.size())
        return std::nullopt;
    return rows[size_t(row)];
}

std::optional<int> ChannelTypeRows::rowForType(int fixtureType, int type)
{
    const auto rows = order(fixtureType);
    const auto found = std::find(rows.begin(), rows.end(), type);
    // The distance from the start is the row: XFine gives 1 for XY16Bit but 2 for XY8Bit.
    return found != rows.end() ? std::optional(int(found - rows.begin())) : std::nullopt;
}

std::optional<int> ChannelTypeRows::constantRow(int fixtureType)
{
    // Row 2 in the standard order and row 4 in both X/Y orders.
    return rowForType(fixtureType, T::ConstantValue);
}

void ChannelTypeRows::setChannelType(QTXOstrellaOutTrack& track, KVDMXChannel& channel, int row, int value)
{
    if (const auto type = typeForRow(track.fixtureType().value_or(0), row)) {
        // Types other than the constant leave the channel's value as it was.
        channel.setType(*type);
        if (*type == T::ConstantValue)
            channel.setValue(value);
    }
    updateRange(track, channel);
}

void ChannelTypeRows::setConstantValue(QTXOstrellaOutTrack& track, KVDMXChannel& channel, int value)
{
    channel.setType(T::ConstantValue);
    channel.setValue(value);
    updateRange(track, channel);
}

// A typed channel widens one end outward; an untyped one recounts both ends.
void ChannelTypeRows::updateRange(QTXOstrellaOutTrack& track, const KVDMXChannel& channel)
{
    const auto channels = track.channels();
    if (!channels)
        return;
    // A channel that is not in this track's list has no number here, so the range stays untouched.
    const std::optional<size_t> position = channels->positionOf(channel);
    if (!position)
        return;
    // Positions count from 0 and the range from 1: position 0 is channel 1.
    const int number = int(*position) + 1;
    // The untyped channel may have been an end of the range, and the next typed one can only be
    // found by scanning the whole list.
    if (channel.type().value_or(T::None) == T::None) {
        ChannelPatch::updateChannelCount(track);
        return;
    }
    // With a range of 5 to 8, channel 10 moves the end to 10, channel 3 moves the start to 3, and
    // channel 6 changes neither.
    if (track.channelEnd().value_or(0) < number)
        track.setChannelEnd(number);
    else if (track.channelStart().value_or(0) > number)
        track.setChannelStart(number);
}
