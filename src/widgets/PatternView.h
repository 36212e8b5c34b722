#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

// A view whose background is an image repeated from its top-left corner (a pattern colour).
class PatternView : public View {
    Q_OBJECT
public:
    explicit PatternView(const Image& pattern, const QRect& frame = {}, QWidget* parent = nullptr);

    const Image& pattern() const { return pattern_; }

protected:
    void draw(QPainter& painter) override;

private:
    Image pattern_;
};
