#pragma once

#include "platform/uikit/Label.h"

// The name of a group over its run of mixer columns. Its text is shifted right by `offset`
// so that the name stays readable while the group's first column scrolls out of view, but
// never starts closer than 6 points to the label's left edge nor runs past its right end.
class MixerLabel : public Label {
    Q_OBJECT
public:
    static constexpr float kDefaultOffset = 6.0f;

    explicit MixerLabel(const QRect& frame, QWidget* parent = nullptr);

    float offset() const { return offset_; }
    void setOffset(float offset);

    // Where the one line of text is drawn for these bounds.
    QRectF textRectForBounds(const QRectF& bounds) const;

protected:
    void draw(QPainter& painter) override;

private:
    float offset_ = kDefaultOffset;
};
