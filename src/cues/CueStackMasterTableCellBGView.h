#pragma once

#include "platform/uikit/View.h"

// The backdrop of a stack list row: the row colour, the touch highlight over it and a
// hairline along the bottom edge.
class CueStackMasterTableCellBGView : public View {
    Q_OBJECT
public:
    explicit CueStackMasterTableCellBGView(const QRect& frame, QWidget* parent = nullptr);

    View* highlightView() const { return highlightView_; }

protected:
    void draw(QPainter& painter) override;

private:
    View* highlightView_;
};
