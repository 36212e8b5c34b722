#pragma once

#include "cues/StackTableView.h"

// A stack's cue list: a hold below its rows reports the touch point for the paste menu.
class StackCuesPasteableTableView : public StackTableView {
    Q_OBJECT
public:
    using StackTableView::StackTableView;

protected:
    void launchMenuController() override;
};
