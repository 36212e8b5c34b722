#pragma once

#include "platform/uikit/Button.h"

// The red "Delete" a table row shows in edit mode or after a swipe; the row places it and
// connects its touch.
class RowDeleteButton : public Button {
public:
    static constexpr QSize kSize{64, 30};

    RowDeleteButton(const QRect& frame, QWidget* parent);
};
