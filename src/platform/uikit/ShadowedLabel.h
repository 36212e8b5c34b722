#pragma once

#include "platform/uikit/Label.h"

#include <QColor>
#include <QPointF>

// A label whose text casts a hard shadow: the text again, in the shadow colour, moved by the
// offset and drawn beneath.
class ShadowedLabel : public Label {
    Q_OBJECT
public:
    using Label::Label;

    QColor shadowColor() const { return shadowColor_; }
    QPointF shadowOffset() const { return shadowOffset_; }
    void setShadow(const QColor& color, const QPointF& offset);

protected:
    void draw(QPainter& painter) override;

private:
    QColor shadowColor_;
    QPointF shadowOffset_;
};
