/*
 * Decides what recalling a cue entails without changing any cue: the result lists steps in the
 * order they are to be carried out, the frames to save, the two ends of the fade and the kind of
 * output change. The recalled cue must not be null, while the selected and the edited one may be.
 */
#include "core/CueRecall.h"

#include "show/QTXOstrellaCue.h"

#include <algorithm>

namespace {
constexpr double kShortestFade = 0.1;

int cueType(const CuePtr& cue)
{
    return cue->cueType().value_or(QTXOstrellaCue::FromTracks);
}
} // namespace

CueRecall CueRecall::decide(const Situation& situation)
{
    CueRecall recall;
    const CuePtr& cue = situation.recalled;
    CueList walked;
    // The recalled cue comes last, so the others are switched off before it is loaded, unless it
    // is also the selected or edited one.
    for (const CuePtr& listed : {situation.selected, situation.edited, cue}) {
        if (listed)
            walked.push_back(listed);
    }
    // A fade stored as 0.1f widens to slightly more than 0.1 and still counts; 0.05 or no value
    // switches at once.
    const bool fades = double(cue->transitionDurationIn().value_or(0.0f)) >= kShortestFade;
    const int type = cueType(cue);
    CuePtr edited = situation.edited;
    CueList switchedOff;
    CuePtr previouslyActive;
    const auto act = [&recall](Step step, const CuePtr& target) { recall.actions.push_back({step, target}); };
    for (const CuePtr& other : walked) {
        if (other == cue) {
            if (edited)
                act(Step::Save, edited);
            if (type == QTXOstrellaCue::FromTracks) {
                act(Step::Edit, cue);
                act(Step::Load, cue);
                edited = cue;
            }
        } else if (fades) {
            // With both the selected and the edited cue active, the edited one is walked later and
            // becomes the start of the fade.
            if (other->isActive() && std::ranges::find(switchedOff, other) == switchedOff.end())
                previouslyActive = other;
            switchedOff.push_back(other);
            act(Step::SwitchOff, other);
            if (other == edited && type != QTXOstrellaCue::FromTracks) {
                if (type == QTXOstrellaCue::FromDMXInput) {
                    act(Step::SaveLevels, other);
                    act(Step::Load, other);
                }
            } else {
                act(Step::Unload, other);
            }
        }
    }
    if (!fades) {
        recall.framesToSave = {cue};
        if (walked.size() > 1)
            recall.completedProgress = {walked[0], walked[1]};
        recall.output = situation.outputEnabled ? Output::Change : Output::None;
        return recall;
    }
    // With no other cue active, the recalled cue stands at both ends, and its own state decides
    // below which end becomes black.
    recall.from = previouslyActive ? previouslyActive : cue;
    recall.to = cue;
    if (recall.from == cue && cue->isActive()) {
        recall.from = nullptr; // fades in from black
    } else if (recall.from == cue) {
        recall.to = nullptr; // switched off: it fades out to black over its own fade-in time
        recall.deselects = true;
    }
    if (recall.from)
        recall.framesToSave = {recall.from};
    if (situation.outputEnabled)
        recall.output = situation.shouldFade ? Output::Crossfade : Output::Change;
    return recall;
}
