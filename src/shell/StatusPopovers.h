#pragma once

#include "platform/uikit/Button.h"
#include "platform/uikit/PopoverController.h"
#include "shell/TabBarStatusView.h"

#include <QPointer>

#include <functional>
#include <memory>

class DMXInput;
class InputDetailViewController;
class MIDIStatusViewController;
class PrefsViewController;
class StatusViewController;
class View;
struct Screens;

// The status, input monitor and settings popovers of the main window, opened by the master
// toolbar's status icon and input button. The status screen and the input monitor live as long as
// the window; the settings screen is made anew each time it opens.
class StatusPopovers : public PopoverControllerDelegate {
public:
    static constexpr int kStatusAnchorInset = 14;

    StatusPopovers(TabBarStatusView* statusButton, Button* inputButton);
    ~StatusPopovers() override;

    // Registers the status screen, the MIDI status screen and the input monitor. The input
    // runs the monitor's refresh timer while the monitor shows; the monitor's record button
    // calls `createCueFromInput`.
    void attach(DMXInput& input, std::function<void()> createCueFromInput, Screens& screens);

    TabBarStatusView* statusButton() const { return statusButton_; }
    Button* inputButton() const { return inputButton_; }
    StatusViewController& statusViewController() { return *statusViewController_; }
    InputDetailViewController& inputViewController() { return *inputViewController_; }
    PrefsViewController* prefsViewController() const { return prefsViewController_.get(); }
    PopoverController* popover() const { return popover_.get(); }

    void selectStatusViewController(QWidget* sender);
    void showInputPopup(QWidget* sender);
    // The settings screen, as the main menu opens it, from `anchor` in `inView`.
    void showPrefs(const QRect& anchor, QWidget* inView);

    void popoverControllerDidDismissPopover(PopoverController* popover) override;

private:
    void present(std::shared_ptr<ViewController> root, const QSize& size, const QRect& anchor, QWidget* inView);

    DMXInput* input_ = nullptr;
    std::shared_ptr<StatusViewController> statusViewController_;
    std::shared_ptr<InputDetailViewController> inputViewController_;
    std::shared_ptr<MIDIStatusViewController> midiStatusViewController_;
    std::shared_ptr<PrefsViewController> prefsViewController_;
    std::unique_ptr<PopoverController> popover_;
    QPointer<TabBarStatusView> statusButton_;
    QPointer<Button> inputButton_;
    bool inputShown_ = false;
};
