#pragma once

#include "cues/StackTableView.h"

// The stack list: a hold below its rows reports the touch point for the paste menu.
class StacksPasteableTableView : public StackTableView {
    Q_OBJECT
public:
    using StackTableView::StackTableView;

protected:
    void launchMenuController() override;
};
