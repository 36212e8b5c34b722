#pragma once

#include <QRect>

#include <functional>
#include <memory>

class ExternalScreenList;
class QWidget;
class View;

// The console's own output on a second screen: in "CoverFlow" mode a black window there that
// holds the cover flow; in "Mirroring" (or unset) nothing. TV safe mode draws it at 80 %.
class ExternalDisplay {
public:
    static const QString kVideoOutKey;
    static const QString kSafeModeKey;
    static const QString kCoverFlow;
    static constexpr double kSafeScale = 0.8;

    struct Hooks {
        // Drops whatever cover flow exists (also the console's own full-screen one).
        std::function<void()> dropCoverFlow;
        // Builds the TV-style cover flow into the external view.
        std::function<void(View* externalView)> buildCoverFlow;
    };

    ExternalDisplay(ExternalScreenList& screens, Hooks hooks);
    ~ExternalDisplay();

    // Builds or tears down the output after screens came or went or the setting changed.
    void updateExternalScreen();
    // Fits the existing window to the second screen after its mode changed.
    void updateExistingExternalScreen();
    // Applies the safe-mode setting; the scale is absolute, however often it changes.
    void safeModeChanged();
    // Going to the background: everything drawn outside goes.
    void tearDown();

    bool isConnected() const { return connected_; }
    QWidget* window() const { return window_.get(); }
    View* view() const { return view_; }
    double scale() const;

private:
    void build(const QRect& bounds);
    void fitToScreen(const QRect& bounds);
    void placeView();

    ExternalScreenList& screens_;
    Hooks hooks_;
    bool connected_ = false;
    std::unique_ptr<QWidget> window_;
    View* view_ = nullptr;
};
