#pragma once

#include "platform/uikit/Button.h"
#include "widgets/FRGBColor.h"

class ColorChooser;

// A button that shows a colour over a black-and-white split (so that transparency shows);
// touching it resets its delegate, a colour chooser, to white.
class ColorPreviewer : public Button {
    Q_OBJECT
public:
    explicit ColorPreviewer(const FRGBColor& color, QWidget* parent = nullptr);

    FRGBColor color() const { return color_; }
    void setColor(const FRGBColor& color);
    ColorChooser* delegate() const { return delegate_; }
    void setDelegate(ColorChooser* delegate) { delegate_ = delegate; }

    void touchesBegan(const Touches& touches) override;

protected:
    void draw(QPainter& painter) override;

private:
    FRGBColor color_;
    ColorChooser* delegate_ = nullptr;
};
