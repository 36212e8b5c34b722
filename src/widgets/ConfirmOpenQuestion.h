#pragma once

#include "platform/uikit/AlertView.h"

#include <functional>

// "Confirm Open" before a project replaces a show with unsaved changes: OK runs the opening,
// Cancel drops it and runs `cancelled`. Over a show with nothing unsaved the project opens
// without the question.
class ConfirmOpenQuestion : private AlertViewDelegate {
public:
    void openAfterAsking(bool unsavedChanges, std::function<void()> open, std::function<void()> cancelled = {});

private:
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;

    // The steps waiting for the answer.
    std::function<void()> open_;
    std::function<void()> cancelled_;
};
