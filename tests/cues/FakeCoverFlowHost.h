#pragma once

#include "cues/CoverFlowHost.h"
#include "platform/uikit/View.h"

#include <QRect>

// The window as the cover flow sees it: a shown root view of the window's size to cover, where
// the pointer presses, and a record of the cover flow held against rotation and of the main
// controls' alpha.
class FakeCoverFlowHost final : public CoverFlowHost {
public:
    static constexpr QRect kRootFrame{0, 0, 1024, 768};

    FakeCoverFlowHost()
    {
        root.setFrame(kRootFrame);
        root.show();
    }

    View* coverFlowParent() override { return &root; }
    void holdCoverFlow(RotatingScreen* coverFlow) override { heldCoverFlow = coverFlow; }
    void setMainControlsAlpha(double alpha) override { mainControlsAlpha = alpha; }

    View root;
    RotatingScreen* heldCoverFlow = nullptr;
    double mainControlsAlpha = 1.0;
};
