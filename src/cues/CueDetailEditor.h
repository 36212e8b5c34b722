#pragma once

#include "show/ShowTypes.h"

#include <QString>

#include <functional>

// The rules of the cue detail popover, free of its views: a typed name and a typed or slid
// fade time go into the cue only when they pass. Main thread.
class CueDetailEditor {
public:
    enum class Answer { Accepted, NameTooShort, NameInUse, InvalidFade };
    static constexpr float kMaxTypedFade = 60.0f;
    static constexpr float kMaxSliderFade = 20.0f;

    // `nameTaken` answers whether some cue already has a name; without it no other name passes.
    CueDetailEditor(CuePtr cue, std::function<bool(const QString&)> nameTaken);

    const CuePtr& cue() const { return cue_; }
    // Return in the name field: the cue's own name passes without asking.
    Answer applyName(const QString& text);
    // Return in the fade field: the number the text starts with, 0 to 60 seconds.
    Answer applyTypedFade(const QString& text);
    void applySliderFade(float seconds);

    float fade() const;
    // "2.7s": the value field's text.
    static QString fadeText(float seconds);
    // "2.7": put back after a refused value.
    static QString plainFadeText(float seconds);
    // The slider shows whole seconds.
    static float sliderValue(float seconds);
    // The leading decimal number of the text, 0 without one.
    static float leadingNumber(const QString& text);
    // One change to the fade field: a deletion, a digit, or a "." while there is none.
    static bool acceptsFadeChange(const QString& current, const QString& replacement);

private:
    CuePtr cue_;
    std::function<bool(const QString&)> nameTaken_;
};
