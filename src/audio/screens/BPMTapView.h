#pragma once

#include "audio/TapTempo.h"
#include "platform/uikit/View.h"

// The tap pad: each tap counts towards the tempo and announces it (TapBPMDidUpdate, with the
// pad as its object). It draws nothing of its own.
class BPMTapView : public View {
public:
    explicit BPMTapView(const QRect& frame, QWidget* parent = nullptr, Clock& clock = Clock::steady());

    const TapTempo& tempo() const { return tempo_; }
    int averageBPM() const { return tempo_.averageBPM(); }

    void touchesBegan(const Touches& touches) override;

private:
    TapTempo tempo_;
};
