#pragma once

#include "show/KVDMXChannel.h"

#include <optional>
#include <span>

class QTXOstrellaOutTrack;

// The rows of the channel type picker: which channel type each row stands for, in the order
// the track's fixture type gives (X/Y first for X/Y fixtures), and what choosing one does
// to the channel and to the track's patched range.
class ChannelTypeRows {
public:
    static constexpr int kRowCount = 15;

    struct Row {
        int type;
        const char* label;
        const char* image;
    };

    // The rows for a fixture type; none for a fixture type the picker does not know.
    static std::span<const int> order(int fixtureType);
    static const Row& row(int type);
    // The row of the constant-value type, or nothing.
    static std::optional<int> constantRow(int fixtureType);
    static std::optional<int> typeForRow(int fixtureType, int row);
    static std::optional<int> rowForType(int fixtureType, int type);

    // Gives the channel the row's type (a constant also takes `value`) and widens or
    // recounts the track's range. An unknown row or fixture type changes nothing.
    static void setChannelType(QTXOstrellaOutTrack& track, KVDMXChannel& channel, int row, int value);
    // A constant value typed into the field: the channel becomes a constant of that value and
    // the range widens to take it.
    static void setConstantValue(QTXOstrellaOutTrack& track, KVDMXChannel& channel, int value);

private:
    static void updateRange(QTXOstrellaOutTrack& track, const KVDMXChannel& channel);
};
