#pragma once

class QObject;

// What the application controller needs of the audio tool and the tap pad: each opens in a
// popover at the control that asked for it.
class AudioToolScreen {
public:
    virtual ~AudioToolScreen() = default;

    // Below the top button of the mixer column that posted the request.
    virtual void presentAudioTool(QObject* column) = 0;
    // Above the stack screen's BPM button.
    virtual void presentTapTempo(QObject* button) = 0;
};
