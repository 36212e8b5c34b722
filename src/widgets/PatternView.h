#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/PaintCache.h"
#include "platform/uikit/View.h"

// A view whose background is an image repeated from its top-left corner (a pattern colour),
// tiled once per size.
class PatternView : public View {
    Q_OBJECT
public:
    explicit PatternView(const Image& pattern, const QRect& frame = {}, QWidget* parent = nullptr);

    const Image& pattern() const { return pattern_; }

protected:
    void draw(QPainter& painter) override;

private:
    Image pattern_;
    PaintCache tiled_;
};
