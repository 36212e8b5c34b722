#pragma once

// A remote-control event of a headset, a dock or the desktop's media keys.
struct RemoteControlEvent {
    // The event type of remote-control events; events of other types are not for the console.
    static constexpr int remoteControlType = 2;

    // The subtypes.
    static constexpr int play = 100;
    static constexpr int pause = 101;
    static constexpr int stop = 102;
    static constexpr int togglePlayPause = 103;
    static constexpr int nextTrack = 104;
    static constexpr int previousTrack = 105;

    int type = remoteControlType;
    int subtype = 0;

    friend bool operator==(const RemoteControlEvent&, const RemoteControlEvent&) = default;
};
