#pragma once

class Button;

// What the track detail panel's buttons ask of their owner (the application side).
class TrackInfoDetailViewDelegate {
public:
    virtual ~TrackInfoDetailViewDelegate() = default;

    virtual void openTrackTypePanel(Button* sender) = 0;
    virtual void openFixtureFilePanel(Button* sender) = 0;
    virtual void clearAllChannels() = 0;
    virtual void offsetMultiply(Button* sender) = 0;
    virtual void pageForward(Button* sender) = 0;
    virtual void pageBack(Button* sender) = 0;
    virtual void presentActionMenu(Button* sender) = 0;
};
