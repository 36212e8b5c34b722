#pragma once

#include "cues/StacksUITableView.h"

// The backdrop behind the cue list of a stack; only its starting margin differs.
class StacksPlayUITableView : public StacksUITableView {
    Q_OBJECT
public:
    static constexpr float kStartMargin = 54.0f;

    explicit StacksPlayUITableView(const QRect& frame, QWidget* parent = nullptr);
};
