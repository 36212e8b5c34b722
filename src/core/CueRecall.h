#pragma once

#include "show/ShowTypes.h"

#include <optional>
#include <utility>
#include <vector>

// What recalling a cue in mixer mode does, decided from the cues it touches before anything is
// done (the output controller then carries it out): which cues are saved from the tracks,
// which the tracks take, which go off, and what the output fades from and to. Deciding
// changes nothing.
struct CueRecall {
    // What the recall does to one cue.
    enum class Step {
        Save, // its levels and frame from the tracks, when it changed since
        SaveLevels, // its levels only, when it changed since
        Edit, // it becomes the edited cue, its content loaded in the tracks
        Load, // the tracks take its content
        SwitchOff,
        Unload, // its content is no longer the tracks'
    };
    struct Action {
        Step step;
        CuePtr cue;
        bool operator==(const Action&) const = default;
    };
    enum class Output { None, Change, Crossfade };

    struct Situation {
        // Its active flag already toggled by whoever recalls it: off asks for a fade to black.
        CuePtr recalled;
        CuePtr selected;
        CuePtr edited;
        bool outputEnabled;
        bool shouldFade;
    };

    // The selected, the edited and the recalled cue are walked in that order, a cue once for
    // each of them it is: the recalled cue saves the edited one (and, recorded from tracks,
    // becomes it); with a fade each other cue goes off, keeping its content in the tracks only
    // when it is the edited cue and the recalled cue is not recorded from tracks.
    static CueRecall decide(const Situation& situation);

    std::vector<Action> actions;
    // Frames saved from the tracks once the actions are done, when they changed.
    CueList framesToSave;
    // What a crossfade goes from and to; null for black.
    CuePtr from;
    CuePtr to;
    // A cue switched off leaves no cue selected.
    bool deselects = false;
    // The cues whose progress shows complete at once, after a recall without a fade.
    std::optional<std::pair<CuePtr, CuePtr>> completedProgress;
    Output output = Output::None;
};
