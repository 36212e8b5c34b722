#pragma once

#include "platform/uikit/MainTimer.h"
#include "platform/uikit/View.h"

#include <QPixmap>
#include <QPointer>
#include <QWindow>

// An opaque view right under a list's selection bar that shows a picture of what the window
// paints there without the bar: the rows, the list's backdrop and the panes behind it. The bar
// lets the rows show through, so each step of its slide, its play icon and its progress bars
// would repaint every row, label and picture under it; over the cover they repaint the
// cover's picture alone. The picture is taken again when anything under it may have changed:
// a row added or removed, a view beside the bar moved, resized, shown or hidden, the list
// scrolled; while a pointer is down in the window, and as long after as a row's highlight
// fades, the cover steps aside. It takes no touches.
class SelectionBarCover : public View {
    Q_OBJECT
public:
    // Under `bar`, in the bar's parent.
    explicit SelectionBarCover(QWidget& bar);

    // Covers `area` (in the parent's coordinates): where the bar is, or all it slides over.
    void cover(const QRect& area);
    // Keeps to the bar: where it is, and shown with it.
    void followBar();
    // Right under the bar, above the rows.
    void keepUnderBar();

protected:
    void draw(QPainter& painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void watch(QObject* object);
    void watchWindow();
    void forgetPicture();
    void stepAside();
    void comeBack();
    QPixmap pictureUnderBar(const QRect& area) const;

    QWidget& bar_;
    QPixmap picture_;
    QRect pictureArea_;
    QPointer<QWindow> window_;
    bool aside_ = false;
    MainTimer settle_;
};
