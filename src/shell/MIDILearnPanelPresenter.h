#pragma once

#include "screens/MIDILearnPanelHost.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class InputControlLearnHUIViewController;
class PopoverController;
class PopoverHost;
class QWidget;
class View;

// Opens the learn panels of the main window: in the shared pop-over, pointing at the touched
// control, or in a sheet over the lower part of the screen that asked. The newest panel is
// kept until the next one is made.
class MIDILearnPanelPresenter : public MIDILearnPanelHost {
public:
    static constexpr int kSheetHeight = 280;
    static constexpr int kAnchorWidth = 8;

    MIDILearnPanelPresenter(PopoverHost& popovers, QWidget* window);
    ~MIDILearnPanelPresenter() override;

    // The rectangle the pop-over points at, from the control's frame in its superview.
    static QRect anchorRect(const QRect& frame, Anchor anchor);

    bool isLearnPopoverVisible() const override;
    MIDILearnPanelScreen* presentLearnPopover(QObject* control, Anchor anchor, int arrows) override;
    MIDILearnPanelScreen* presentLearnSheet(QObject* requestingView, int panelHeight) override;
    void dismissLearnSheet(int buttonIndex) override;
    // Runs when a sheet closes with its save button (the screen under it shows what was learned).
    void setSheetSaved(std::function<void()> saved) { sheetSaved_ = std::move(saved); }

    InputControlLearnHUIViewController* panel() const { return panel_.get(); }
    View* sheet() const { return sheet_; }

private:
    void holdPopoverAround(QWidget* host);
    void letPopoverGo();

    PopoverHost& popovers_;
    QPointer<QWidget> window_;
    std::shared_ptr<InputControlLearnHUIViewController> panel_;
    QPointer<View> sheet_;
    // The pop-over the open sheet lies in, kept up until the sheet closes.
    QPointer<PopoverController> heldPopover_;
    std::function<void()> sheetSaved_;
};
