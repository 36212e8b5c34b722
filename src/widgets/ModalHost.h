#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>

class View;
class ViewController;

// Presents one screen modally over the main window: full screen, or as a form sheet centred
// over the dimmed window. An animated screen slides up from below the window and slides back
// down when dismissed. Presenting another replaces the one shown. Escape dismisses it, as its
// Cancel or Done button does. A screen dismissed is released on a later pass, since
// dismissing often runs from one of its own buttons.
class ModalHost : public QObject {
public:
    enum class Style { FullScreen, FormSheet };
    static constexpr QSize kFormSheetSize{540, 620};
    static constexpr double kSlideSeconds = 0.3;
    // What lies over the window behind a form sheet.
    static QColor dimmedWindowColour() { return {0, 0, 0, 128}; }
    // Where a form sheet stands over a window of `window`'s size: centred.
    static QRect formSheetFrame(QSize window)
    {
        return {QPoint((window.width() - kFormSheetSize.width()) / 2, (window.height() - kFormSheetSize.height()) / 2),
            kFormSheetSize};
    }

    explicit ModalHost(View& window, QObject* parent = nullptr);
    ~ModalHost() override;

    void present(std::shared_ptr<ViewController> screen, Style style, bool animated = true);
    void dismiss(bool animated = true);
    bool isPresenting() const { return presented_ != nullptr; }
    ViewController* presented() const { return presented_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    View& window_;
    std::shared_ptr<ViewController> presented_;
    QPointer<View> backdrop_;
};
