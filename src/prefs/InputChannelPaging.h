#pragma once

// The input monitor's stepping through the 512 channels: pages of 30 from the grid's first
// channel, single steps from the touch strip, and the detail's next and previous channel.
class InputChannelPaging {
public:
    static constexpr int kChannelsPerPage = 30;
    static constexpr int kChannelCount = 512;
    // The last page starts here and shows channels 511 and 512.
    static constexpr int kLastPageStart = 511;

    static int pageForward(int startChannel);
    static int pageBackward(int startChannel);
    static int stepForward(int startChannel);
    static int stepBackward(int startChannel);
    // The channel the detail moves to; the same channel at either end.
    static int nextChannel(int channel);
    static int previousChannel(int channel);
};
