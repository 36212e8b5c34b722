#pragma once

// A remote-control event of a headset, a dock or the desktop's media keys.
struct RemoteControlEvent {
    // The event type of remote-control events; events of other types are not for the console.
    static constexpr int kRemoteControlType = 2;

    // The subtypes.
    static constexpr int kPlay = 100;
    static constexpr int kPause = 101;
    static constexpr int kStop = 102;
    static constexpr int kTogglePlayPause = 103;
    static constexpr int kNextTrack = 104;
    static constexpr int kPreviousTrack = 105;

    int type = kRemoteControlType;
    int subtype = 0;

    friend bool operator==(const RemoteControlEvent&, const RemoteControlEvent&) = default;
};
