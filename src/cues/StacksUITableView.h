#pragma once

#include "platform/uikit/View.h"

// The backdrop behind the stack list: three faint vertical rules that line up with the
// columns of the rows. The rows move the middle rule (`leftMargin`) as they lay out.
class StacksUITableView : public View {
    Q_OBJECT
public:
    static constexpr float kStartMargin = 72.0f;

    explicit StacksUITableView(const QRect& frame, QWidget* parent = nullptr);

    float leftMargin() const { return leftMargin_; }
    // Redraws even when the value is the same.
    void setLeftMargin(float margin);

protected:
    StacksUITableView(const QRect& frame, float startMargin, QWidget* parent);
    void draw(QPainter& painter) override;

private:
    float leftMargin_;
};
