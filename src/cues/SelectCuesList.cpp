/*
 * Keeps the choice of cues as a flag on the cues themselves and turns it into stack items, in list
 * order. Null entries are skipped, and both ways of taking items end by clearing the marks.
 */
#include "cues/SelectCuesList.h"

#include <algorithm>

bool SelectCuesList::toggle(int row)
{
    // A row out of range or without a cue changes nothing, but the result still reports marks on
    // other rows.
    if (row < 0 || row >= int(cues_.size()) || !cues_[size_t(row)])
        return anyMarked();
    QTXOstrellaCue& cue = *cues_[size_t(row)];
    cue.setAddToStackFlag(!cue.addToStackFlag());
    return anyMarked();
}

bool SelectCuesList::anyMarked() const
{
    return std::any_of(cues_.begin(), cues_.end(), [](const CuePtr& cue) { return cue && cue->addToStackFlag(); });
}

SelectCuesList::Items SelectCuesList::takeMarked()
{
    Items items;
    for (const CuePtr& cue : cues_) {
        if (cue && cue->addToStackFlag())
            items.push_back(std::make_shared<QTXOstrellaCueStackItem>(cue));
    }
    clearMarks();
    return items;
}

SelectCuesList::Items SelectCuesList::takeNewest()
{
    Items items;
    if (!cues_.empty() && cues_.back())
        items.push_back(std::make_shared<QTXOstrellaCueStackItem>(cues_.back()));
    clearMarks();
    return items;
}

void SelectCuesList::clearMarks()
{
    for (const CuePtr& cue : cues_) {
        if (cue)
            cue->setAddToStackFlag(false);
    }
}
