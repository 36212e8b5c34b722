/*
 * Keeps a black window on the second screen in step with the screen list and the video-out
 * setting. A change of screens or setting tears the old output down and may build a new one, while
 * a change of mode only refits the window that exists. Both paths end in placing the inner view,
 * whose size depends on safe mode. The window owns that view, so the two are made and dropped
 * together.
 */
#include "cues/ExternalDisplay.h"

#include "cues/ExternalScreenList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/View.h"

#include <QScreen>

const QString ExternalDisplay::kVideoOutKey = QStringLiteral("VideoOutPref");
const QString ExternalDisplay::kSafeModeKey = QStringLiteral("VideoOutTVSafeMode");
const QString ExternalDisplay::kCoverFlow = QStringLiteral("CoverFlow");

namespace {
constexpr int kExternalScreen = 1;
}

ExternalDisplay::ExternalDisplay(ExternalScreenList& screens, Hooks hooks)
    : screens_(screens)
    , hooks_(std::move(hooks))
{
}

ExternalDisplay::~ExternalDisplay() = default;

double ExternalDisplay::scale() const
{
    return UserDefaults::standard().boolForKey(kSafeModeKey) ? kSafeScale : 1.0;
}

void ExternalDisplay::tearDown()
{
    // The hook runs first, while the view that may hold the cover flow still exists. Resetting the
    // window then deletes the view as its child, so the plain pointer is cleared as well.
    if (hooks_.dropCoverFlow)
        hooks_.dropCoverFlow();
    view_ = nullptr;
    window_.reset();
}

void ExternalDisplay::updateExternalScreen()
{
    const bool wasConnected = connected_;
    connected_ = screens_.count() > 1;
    if (!connected_) {
        // Only the loss of a screen tears down. Without a second screen before or after, the hook
        // is not called, so a cover flow on the console itself stays.
        if (wasConnected)
            tearDown();
        return;
    }
    // A rebuild always starts from nothing, so a repeated call never leaves two windows, and any
    // setting other than cover flow ends with none.
    tearDown();
    if (UserDefaults::standard().stringForKey(kVideoOutKey) == kCoverFlow)
        build(screens_.geometry(kExternalScreen));
}

void ExternalDisplay::build(const QRect& bounds)
{
    // Output only: the console's window keeps the keyboard and the alerts when a screen is plugged in.
    window_ = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the console's window quits, as without it: output alone keeps nothing running.
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    window_->setWindowTitle(QStringLiteral("Ostrella"));
    window_->setAutoFillBackground(true);
    window_->setPalette(QPalette(Qt::black));
    view_ = new View(window_.get());
    view_->setBackgroundColor(Qt::black);
    // Placed before the cover flow is built, so that the hook receives a view that already has its
    // final size.
    fitToScreen(bounds);
    if (hooks_.buildCoverFlow)
        hooks_.buildCoverFlow(view_);
    window_->show();
}

void ExternalDisplay::updateExistingExternalScreen()
{
    connected_ = screens_.count() > 1;
    if (!connected_ || !window_)
        return;
    fitToScreen(screens_.geometry(kExternalScreen));
}

void ExternalDisplay::fitToScreen(const QRect& bounds)
{
    // An entry without a platform screen is placed by its geometry alone.
    if (QScreen* screen = screens_.screen(kExternalScreen))
        window_->setScreen(screen);
    window_->setGeometry(bounds);
    placeView();
}

void ExternalDisplay::safeModeChanged()
{
    if (window_)
        placeView();
}

// Shrinks about the centre.
void ExternalDisplay::placeView()
{
    const QSize full = window_->size();
    const QSize scaled(qRound(full.width() * scale()), qRound(full.height() * scale()));
    // At scale 0.8 a 1920 by 1080 window gives a view of 1536 by 864 at (192, 108). The size is
    // taken from the window and not from the view, so repeated calls do not shrink it further.
    View::setFrameOf(
        view_, QRect(QPoint((full.width() - scaled.width()) / 2, (full.height() - scaled.height()) / 2), scaled));
}
