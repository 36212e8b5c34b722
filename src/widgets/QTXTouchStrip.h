#pragma once

#include "platform/uikit/ImageView.h"
#include "platform/uikit/View.h"

class QTXTouchStrip;

class TouchStripDelegate {
public:
    virtual ~TouchStripDelegate() = default;
    virtual void touchStripWipedRight(QTXTouchStrip* strip) = 0;
    virtual void touchStripWipedLeft(QTXTouchStrip* strip) = 0;
};

// A horizontal strip that reports wipes: every move of a finger to the right or the left
// calls the delegate once; it lights up while touched.
class QTXTouchStrip : public View {
    Q_OBJECT
public:
    static const QString normalImageName;
    static const QString touchedImageName;

    explicit QTXTouchStrip(const QRect& frame, QWidget* parent = nullptr);

    TouchStripDelegate* delegate() const { return delegate_; }
    void setDelegate(TouchStripDelegate* delegate) { delegate_ = delegate; }
    ImageView* imageView() const { return imageView_; }

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches&) override {}

protected:
    void layoutSubviews() override;

private:
    TouchStripDelegate* delegate_ = nullptr;
    ImageView* imageView_;
};
