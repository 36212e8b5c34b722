/*
 * Declares a fixed-size popover screen that hands its clock to a single tap pad when the view
 * loads.
 */
#pragma once

#include "audio/screens/BPMTapView.h"
#include "platform/uikit/ViewController.h"

#include <QPointer>

// The tap pad's screen: one pad filling the popover.
class BPMTapViewController : public ViewController {
public:
    static constexpr QSize kSize{320, 400};

    explicit BPMTapViewController(Clock& clock = Clock::steady(), QObject* parent = nullptr);

    BPMTapView* tapView() const { return tapView_; }
    QSize contentSizeForViewInPopover() const override;

protected:
    void loadView() override;

private:
    // Held by reference, so the clock must outlive this controller.
    Clock& clock_;
    // Null until the view loads, and again once the pad is destroyed.
    QPointer<BPMTapView> tapView_;
};
