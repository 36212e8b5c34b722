#pragma once

#include "platform/uikit/View.h"

class Button;

// The picture strip above a detail popover's table: the cue's 48-point picture button and the
// "Assign Image" and "Clear" buttons beside it. The popover connects the buttons.
class CueDetailImageControlHeader : public View {
    Q_OBJECT
public:
    static constexpr QRect kFrame{0, 0, 320, 68};
    static constexpr QRect kImageButtonFrame{12, 13, 48, 48};

    explicit CueDetailImageControlHeader(const QRect& frame, QWidget* parent = nullptr);

    Button* imageButton() const { return imageButton_; }
    Button* imageAssignButton() const { return imageAssignButton_; }
    Button* imageClearButton() const { return imageClearButton_; }

private:
    Button* imageButton_;
    Button* imageAssignButton_;
    Button* imageClearButton_;
};
