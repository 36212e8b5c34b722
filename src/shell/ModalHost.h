#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

#include <memory>

class View;
class ViewController;

// Presents one screen modally over the main window: full screen, or as a form sheet centred
// over the dimmed window. Presenting another replaces the one shown. A screen dismissed is
// released on a later pass, since dismissing often runs from one of its own buttons.
class ModalHost : public QObject {
public:
    enum class Style { FullScreen, FormSheet };
    static constexpr QSize kFormSheetSize{540, 620};

    explicit ModalHost(View& window, QObject* parent = nullptr);
    ~ModalHost() override;

    void present(std::shared_ptr<ViewController> screen, Style style);
    void dismiss();
    bool isPresenting() const { return presented_ != nullptr; }
    ViewController* presented() const { return presented_.get(); }

private:
    View& window_;
    std::shared_ptr<ViewController> presented_;
    QPointer<View> backdrop_;
};
