#pragma once

#include "cues/CoverFlowViewDelegate.h"
#include "screens/CoverFlowScreen.h"
#include "widgets/RotatingScreen.h"

#include <QPointer>

#include <memory>

struct ControllerState;
class CoverFlowCommands;
class CoverFlowHost;
class CoverFlowView;
class ExternalDisplay;
class ExternalScreenList;
class PasswordBackend;
class QScreen;
class View;

// The one cover flow of cue pictures: full screen over the main window (growing in from
// 125 %), or in TV style on the external display, which takes precedence. The controller's
// cover flow commands decide; this lays the views out and answers the views' questions from
// them. While it holds a cover flow for the root view controller, the window does not rotate.
class CoverFlowPresenter final : public CoverFlowScreen, public CoverFlowViewDelegate, public RotatingScreen {
public:
    static constexpr double kEnterSeconds = 0.33;
    static constexpr double kExitSeconds = 0.4;
    static constexpr double kZoomedScale = 1.25;

    CoverFlowPresenter(CoverFlowHost& window, CoverFlowCommands& commands, const ControllerState& state);
    ~CoverFlowPresenter() override;

    // The machine's screens by default; tests hand in their own list and password store.
    void setScreenList(std::unique_ptr<ExternalScreenList> screens);
    void setPasswordStore(PasswordBackend& store) { passwords_ = &store; }

    CoverFlowView* view() const;
    ExternalDisplay& externalDisplay() { return *external_; }

    bool isShown() const override;
    void setSelectedCueIndex(int index) override;
    void animateToIndex(int index, bool shouldSelect) override;
    void scrollWithOffset(float offset, bool shouldSelect) override;
    void unlockCoverFlow() override;
    void setBlackoutLabelHidden(bool hidden) override;
    bool hasCoverFlow() const override;
    bool isTVStyle() const override;
    bool hasExternalView() const override;
    void openFullScreen(const Start& start, std::function<void()> entered) override;
    void closeFullScreen(std::function<void()> exited) override;
    void removeCoverFlow() override;
    void setMainControlsHidden(bool hidden) override;
    void buildExternalCoverFlow(const Start& start) override;
    void setCueName(const QString& name) override;
    int middleIndex() const override;
    void reloadImageAtIndex(int index) override;
    void resetCache() override;
    void updateExternalScreen() override;
    void tvOutSafeModeChanged() override;
    void tearDownExternalScreen() override;

    void flowCoverDidChangeIndex(int index) override;
    void exitFlowCoverMode() override;
    void flowCoverDidSelect(int index) override;
    QImage flowCoverPicture(int index) override;
    int flowCoverNumberImages() override;

private:
    CoverFlowView* makeView(const QRect& frame, const Start& start, bool lockable, View* parent);
    void buildTVCoverFlow(View* externalView);
    bool lockIsSet() const;
    // The screen the console's window is on.
    QScreen* consoleScreen() const;

    CoverFlowHost& window_;
    CoverFlowCommands& commands_;
    const ControllerState& state_;
    PasswordBackend* passwords_;
    std::unique_ptr<ExternalScreenList> screens_;
    std::unique_ptr<ExternalDisplay> external_;
    QPointer<CoverFlowView> view_;
};
