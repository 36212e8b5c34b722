#pragma once

#include "platform/uikit/Control.h"
#include "platform/uikit/PaintCache.h"

// A row of dots, one per page, the current one lit. A tap left of the middle goes back one
// page, right of it forward one, and reports valueChanged. The current page always lies
// within the page count. The dots are kept drawn until the count or the current page changes,
// so the pages sliding under them do not draw them again.
class PageControl : public Control {
    Q_OBJECT
public:
    explicit PageControl(const QRect& frame, QWidget* parent = nullptr);

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);

protected:
    void draw(QPainter& painter) override;
    void endTracking(const Touch& touch) override;

private:
    void updateVisibility();
    // Forgets the drawn dots and asks for a repaint.
    void changed();
    void drawDots(QPainter& painter) const;

    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    PaintCache dots_;
};
