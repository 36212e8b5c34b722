/*
 * Computes the next start or channel for each move and holds at the ends, given a number within 1
 * to 512.
 */
#include "prefs/InputChannelPaging.h"

int InputChannelPaging::pageForward(int startChannel)
{
    // 451 goes to 481 and 481 to 511; from 482 on, a full page would overshoot, so the result is
    // 511.
    return startChannel > kLastPageStart - kChannelsPerPage ? kLastPageStart : startChannel + kChannelsPerPage;
}

int InputChannelPaging::pageBackward(int startChannel)
{
    return startChannel <= kChannelsPerPage ? 1 : startChannel - kChannelsPerPage;
}

int InputChannelPaging::stepForward(int startChannel)
{
    return startChannel <= kChannelCount - 2 ? startChannel + 1 : startChannel;
}

int InputChannelPaging::stepBackward(int startChannel)
{
    return startChannel >= 2 ? startChannel - 1 : startChannel;
}

int InputChannelPaging::nextChannel(int channel)
{
    return channel <= kChannelCount - 1 ? channel + 1 : channel;
}

int InputChannelPaging::previousChannel(int channel)
{
    return channel >= 2 ? channel - 1 : channel;
}
