#pragma once

#include "widgets/ModalBackdrop.h"

#include <QObject>
#include <QPointer>

#include <memory>

class View;
class ViewController;

// Presents one screen modally over the main window: full screen, or as a form sheet centred
// over the dimmed window, on a backdrop that keeps it laid out for the window's size. An
// animated screen slides up from below the window and slides back down when dismissed.
// Presenting another replaces the one shown. Escape dismisses it, as its Cancel or Done button
// does. A screen dismissed is released on a later pass, since dismissing often runs from one of
// its own buttons.
class ModalHost : public QObject {
public:
    using Style = ModalBackdrop::Style;
    static constexpr double kSlideSeconds = 0.3;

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
    QPointer<ModalBackdrop> backdrop_;
};
