#pragma once

#include "platform/uikit/Button.h"

// A button showing one of three pictures by a state its owner sets (0, 1 or 2; any other
// state shows none), under the standard button drawing.
class TripleStateUIButton : public Button {
    Q_OBJECT
public:
    explicit TripleStateUIButton(const QRect& frame, QWidget* parent = nullptr);

    Image firstStateImage() const { return firstStateImage_; }
    void setFirstStateImage(const Image& image) { firstStateImage_ = image; }
    Image secondStateImage() const { return secondStateImage_; }
    void setSecondStateImage(const Image& image) { secondStateImage_ = image; }
    Image thirdStateImage() const { return thirdStateImage_; }
    void setThirdStateImage(const Image& image) { thirdStateImage_ = image; }
    int customState() const { return customState_; }
    void setCustomState(int state);

protected:
    void draw(QPainter& painter) override;

private:
    Image firstStateImage_;
    Image secondStateImage_;
    Image thirdStateImage_;
    int customState_ = 0;
};
