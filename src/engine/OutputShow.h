#pragma once

#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStack.h"

#include <memory>
#include <vector>

class Archivable;

// What the output frame is built from, as the application controller holds it: the track
// list (tracks and groups), the cues and their selection, and the stack the stack play
// screen shows. Read on the main thread only.
class OutputShow {
public:
    virtual ~OutputShow() = default;

    virtual const std::vector<std::shared_ptr<Archivable>>& trackItems() const = 0;
    virtual const CueList& cueScenes() const = 0;
    virtual std::shared_ptr<QTXOstrellaCue> selectedCue() const = 0;
    virtual std::shared_ptr<QTXOstrellaCue> lastSelectedEditableCue() const = 0;
    // Null when the play screen shows no stack.
    virtual std::shared_ptr<QTXOstrellaCueStack> shownStack() const = 0;
};
