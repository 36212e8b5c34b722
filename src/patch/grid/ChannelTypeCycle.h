#pragma once

// What a short tap on a channel box of the grid does to the channel's type: it steps through
// the types that suit the track's fixture type (and, for a colour changer, its colour mode).
// A type outside that cycle, or a track type without one, stays as it is.
class ChannelTypeCycle {
public:
    static int next(int channelLayoutType, int colorModeType, int type);
};
