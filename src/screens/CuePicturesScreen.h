#pragma once

#include "show/ShowTypes.h"

// What the application controller needs of the cue picture screens: the cue detail popover,
// opened at a cue's pad, and the thumbnails of an imported visualiser cue's picture.
class CuePicturesScreen {
public:
    virtual ~CuePicturesScreen() = default;

    virtual void presentCueDetail(const CuePtr& cue) = 0;
    // Writes the thumbnails of the picture the cue names; the picture itself stays.
    virtual void saveImagesFromImage(const CuePtr& cue) = 0;
};
