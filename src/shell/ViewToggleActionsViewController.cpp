/*
 * Builds a small popover view with buttons that run callbacks given at construction. The
 * orientation and the cue states are fixed by the constructor, and loadView picks titles and
 * actions from them once, so a changed state needs a new controller.
 */
#include "shell/ViewToggleActionsViewController.h"

#include "patch/PatchPanelControls.h"
#include "platform/uikit/Button.h"

namespace {
constexpr QRect kButton1{20, 14, 250, 46};
constexpr QRect kButton2{20, 81, 250, 46};

void wire(Button* button, const std::function<void()>& action)
{
    // The button is also the context object, so the connection ends with it. The lambda holds its
    // own copy of the action, and an empty action makes the press do nothing.
    QObject::connect(button, &Button::touchUpInside, button, [action] {
        if (action)
            action();
    });
}
} // namespace

ViewToggleActionsViewController::ViewToggleActionsViewController(bool portrait, bool cuesShown, bool cuesMaximized,
    std::function<void()> showCueButtons, std::function<void()> maximizeCuesViewToggle, QObject* parent)
    : ViewController(parent)
    , portrait_(portrait)
    , cuesShown_(cuesShown)
    , cuesMaximized_(cuesMaximized)
    , showCueButtons_(std::move(showCueButtons))
    , maximizeCuesViewToggle_(std::move(maximizeCuesViewToggle))
{
    setContentSizeForViewInPopover(portrait ? kPortraitSize : kLandscapeSize);
}

void ViewToggleActionsViewController::loadView()
{
    setView(new View(QRect(QPoint(0, 0), portrait_ ? kPortraitSize : kLandscapeSize)));
    button1_ = new Button(kButton1, view());
    button2_ = new Button(kButton2, view());
    for (Button* button : {button1_, button2_})
        PatchPanelControls::styleConfirmButton(button);
    const QString maximizeTitle
        = cuesMaximized_ ? QStringLiteral("Minimize Cues View") : QStringLiteral("Maximize Cues View");
    if (portrait_) {
        button1_->setTitle(maximizeTitle);
        wire(button1_, maximizeCuesViewToggle_);
        // The second button stays without title or action here; it starts at y = 81, below the 74
        // high portrait view.
        return;
    }
    button1_->setTitle(cuesShown_ ? QStringLiteral("Hide Cues") : QStringLiteral("Show Cues"));
    wire(button1_, showCueButtons_);
    button2_->setTitle(maximizeTitle);
    wire(button2_, maximizeCuesViewToggle_);
}
