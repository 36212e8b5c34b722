#pragma once

#include "platform/uikit/ViewController.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <memory>

class PopoverController;

class PopoverControllerDelegate {
public:
    virtual ~PopoverControllerDelegate() = default;
    // Only after the user closed the popover by tapping outside it, never after a dismissal
    // from code.
    virtual void popoverControllerDidDismissPopover(PopoverController* popover) = 0;
};

// A panel with an arrow that points at an anchor, shown over the content of the anchor's
// window. A tap outside the panel closes it (a user dismissal, which the delegate hears of),
// unless the panel is modal, and does nothing else: whatever it landed on never sees it
// (OutsideTap). Only the pass-through views, if any are set, keep working while the panel is
// up. The code can close it too. Either way the panel, its filter and the content's place in
// it are tidied the same way. Only one popover shows at a time: presenting one closes the one
// before from code.
class PopoverController : public QObject {
    Q_OBJECT
public:
    enum ArrowDirection { ArrowUp = 1, ArrowDown = 2, ArrowLeft = 4, ArrowRight = 8, ArrowAny = 15, ArrowUnknown = 0 };
    static constexpr int kBorderWidth = 8;
    static constexpr int kArrowLength = 13;
    static constexpr int kArrowBase = 30;
    static constexpr int kScreenMargin = 5;
    static constexpr QSize kDefaultContentSize{320, 480};

    explicit PopoverController(std::shared_ptr<ViewController> content, QObject* parent = nullptr);
    ~PopoverController() override;

    ViewController* contentViewController() const { return content_.get(); }
    std::shared_ptr<ViewController> sharedContentViewController() const { return content_; }
    void setContentViewController(std::shared_ptr<ViewController> content, bool animated);

    // The content's size: the one set here, else the one the content asks for, else 320 × 480.
    QSize popoverContentSize() const;
    void setPopoverContentSize(const QSize& size, bool animated);

    // Views that stay usable under a tap while the panel is up (the faders beside a value
    // keypad); a tap on them neither closes the panel nor is taken.
    void setPassthroughViews(const QList<QWidget*>& views);

    // A modal panel is closed only by its own buttons or by code: a tap outside it or Escape
    // acts on nothing and leaves it up.
    void setModalInPopover(bool modal) { modalInPopover_ = modal; }

    PopoverControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(PopoverControllerDelegate* delegate) { delegate_ = delegate; }

    bool isPopoverVisible() const { return !frameView_.isNull(); }
    ArrowDirection popoverArrowDirection() const { return arrow_; }
    // The panel in window coordinates while shown.
    QRect frameInWindow() const;

    void presentPopoverFromRect(const QRect& rect, QWidget* inView, int permittedArrowDirections, bool animated);
    void dismissPopoverAnimated(bool animated);

    static PopoverController* visiblePopover();

signals:
    // The panel went, whichever way it was closed (a tap outside, code, another popover).
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placement;
    Placement place(const QRect& anchor, const QSize& windowSize, int permitted) const;
    void layout();
    void tidyUp(bool animated);
    bool isPassthrough(const QPoint& windowPoint) const;

    std::shared_ptr<ViewController> content_;
    QSize contentSize_;
    QList<QPointer<QWidget>> passthrough_;
    PopoverControllerDelegate* delegate_ = nullptr;
    bool modalInPopover_ = false;
    QPointer<QWidget> window_;
    QPointer<QWidget> anchorView_;
    QRect anchorRect_;
    int permitted_ = ArrowAny;
    ArrowDirection arrow_ = ArrowUnknown;
    QPointer<View> frameView_;
};
