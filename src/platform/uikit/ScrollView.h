#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/PaintCache.h"
#include "platform/uikit/View.h"

// A view that shows a larger content area through its bounds. Content views go into
// contentView(), whose origin follows the content offset. A drag that the content does not
// take scrolls (along one axis only while directional lock is on); paging snaps to whole
// bounds when the finger lifts.
class ScrollView : public View {
    Q_OBJECT
public:
    static constexpr double kDragThreshold = 10.0;

    explicit ScrollView(const QRect& frame, QWidget* parent = nullptr);

    View* contentView() const { return contentView_; }
    QSize contentSize() const { return contentSize_; }
    void setContentSize(const QSize& size);
    QPoint contentOffset() const { return contentOffset_; }
    void setContentOffset(const QPoint& offset, bool animated = false);
    // The offset limited to the content (0 .. content − bounds on each axis).
    QPoint clampedOffset(const QPoint& offset) const;
    // The content's background, tiled from `pattern` and moving with the content. An opaque
    // pattern hides what lies under the view, which then scrolls by copying the pixels it
    // shows and paints only what comes into view (any other child moves with the content too).
    void setContentPattern(const Image& pattern);
    const Image& contentPattern() const { return contentPattern_; }
    // Over an opaque pattern, the view hides what lies under it and scrolls by copying.
    bool scrollsByCopying() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool on) { directionalLock_ = on; }
    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool on) { paging_ = on; }
    bool isDragging() const { return dragging_; }

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

signals:
    void didScroll();
    void willBeginDragging();
    void didEndDragging();
    // An animated change of the offset, to `offset`, is about to take its first step.
    void willBeginScrollingAnimation(const QPoint& offset);
    // An animated change of the offset has arrived.
    void didEndScrollingAnimation();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void layoutSubviews() override;
    void draw(QPainter& painter) override;

private:
    void moveContent(const QPoint& offset);
    void endDrag();

    View* contentView_;
    QSize contentSize_;
    QPoint contentOffset_;
    Image contentPattern_;
    PaintCache patternTiles_;
    bool scrollEnabled_ = true;
    bool directionalLock_ = false;
    bool paging_ = false;
    bool dragging_ = false;
    int lockedAxis_ = 0; // 0 none yet, 1 horizontal, 2 vertical
    QPointF touchStart_;
    QPoint offsetAtStart_;
};
