#pragma once

#include "engine/OutputShow.h"

// A show held in plain fields, as a test or a benchmark sets it up.
class FakeShow final : public OutputShow {
public:
    const std::vector<std::shared_ptr<Archivable>>& trackItems() const override { return items; }
    const CueList& cueScenes() const override { return cues; }
    std::shared_ptr<QTXOstrellaCue> selectedCue() const override { return selected; }
    std::shared_ptr<QTXOstrellaCue> lastSelectedEditableCue() const override { return edited; }
    std::shared_ptr<QTXOstrellaCueStack> shownStack() const override { return stack; }

    std::vector<std::shared_ptr<Archivable>> items;
    CueList cues;
    std::shared_ptr<QTXOstrellaCue> selected;
    std::shared_ptr<QTXOstrellaCue> edited;
    std::shared_ptr<QTXOstrellaCueStack> stack;
};
