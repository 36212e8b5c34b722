#pragma once

class RotatingScreen;
class View;

// The parts of the main window the full-screen cover flow works with.
class CoverFlowHost {
public:
    virtual ~CoverFlowHost() = default;
    // The view the full-screen cover flow covers.
    virtual View* coverFlowParent() = 0;
    // While a cover flow is held (non-null), the window does not rotate.
    virtual void holdCoverFlow(RotatingScreen* coverFlow) = 0;
    virtual void setMainControlsAlpha(double alpha) = 0;
};
