#pragma once

#include "platform/uikit/View.h"

#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

// What lies over the whole window behind a modal screen: it dims the window around a form sheet
// or blanks it behind a full-screen one, and takes every touch that lands beside the screen, so
// nothing under it is touched (not even a popover open under it, which a press would close). It
// watches the window's size and, whenever that changes, covers the window again and lays the
// screen out for it: a form sheet centred (never larger than the window), a full-screen one
// filling it.
class ModalBackdrop : public View {
    Q_OBJECT
public:
    enum class Style { FullScreen, FormSheet };
    static constexpr QSize kFormSheetSize{540, 620};

    // Where a form sheet stands over a window of `window`'s size.
    static QRect formSheetFrame(QSize window);

    // Covers `window`, on top of what it holds; shown at once.
    ModalBackdrop(QWidget& window, Style style);

    // `screen` becomes the view shown on the backdrop, laid out in its place.
    void hold(QWidget* screen);
    QWidget* screen() const { return screen_; }
    // How far the screen has slid down out of its place: 0 in place, 1 just below the window.
    void setLowered(double fraction);
    // Slides the screen from where it stands to `fraction` lowered; a newer slide takes over.
    void slideTo(double fraction, double seconds, std::function<void()> arrived = {});

    void touchesBegan(const Touches& touches) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void layoutSubviews() override;

private:
    // Where the screen stands when it is in place.
    QRect screenFrame() const;

    const Style style_;
    QPointer<QWidget> screen_;
    double lowered_ = 0.0;
    // The running slide steps only while this lives.
    std::unique_ptr<QObject> slide_;
};
