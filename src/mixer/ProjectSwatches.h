#pragma once

#include "show/ShowData.h"
#include "widgets/ColorChooser.h"

// The project's swatch colours, lent to a colour chooser as a list it may rearrange and taken
// back when it closes.
class ProjectSwatches {
public:
    using Kept = decltype(ShowData::projectColors);

    static ColorChooser::ProjectColorList lend(const Kept& kept);
    // A list that differs from the kept one is a change to the show to save.
    static void takeBack(const ColorChooser::ProjectColorList& chosen, Kept& kept);
};
