#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

// The backdrop of a stack item row: the row colour, the touch highlight, the small fade and
// hold icons before the two time labels and a hairline along the bottom edge.
class CueStackTableCellBGView : public View {
    Q_OBJECT
public:
    static constexpr float kStartMargin = 66.0f;
    static constexpr int kHoldIconOffset = 65;
    static constexpr int kIconTop = 44;
    static constexpr char kTriangleImageName[] = "mini_transtime_tri.png";
    static constexpr char kSquareImageName[] = "mini_holdtime_box.png";

    explicit CueStackTableCellBGView(const QRect& frame, QWidget* parent = nullptr);

    View* highlightView() const { return highlightView_; }
    float leftMargin() const { return leftMargin_; }
    void setLeftMargin(float margin);
    bool selected() const { return selected_; }
    void setSelected(bool selected);

protected:
    void draw(QPainter& painter) override;

private:
    Image triangleImage_;
    Image squareImage_;
    float leftMargin_ = kStartMargin;
    bool selected_ = false;
    View* highlightView_;
};
