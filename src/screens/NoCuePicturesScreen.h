#pragma once

#include "screens/CuePicturesScreen.h"

// No cue detail popover opens and no thumbnails are written.
class NoCuePicturesScreen : public CuePicturesScreen {
public:
    void presentCueDetail(const CuePtr&) override {}
    void saveImagesFromImage(const CuePtr&) override {}
};
