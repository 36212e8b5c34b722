#pragma once

#include "screens/AudioToolScreen.h"

// No audio tool and no tap pad: neither opens.
class NoAudioToolScreen : public AudioToolScreen {
public:
    void presentAudioTool(QObject*) override {}
    void presentTapTempo(QObject*) override {}
};
