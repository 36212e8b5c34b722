/*
 * Shows temporary message bezels as a chain of stages: fade in, an optional hold, fade out,
 * removal. Each stage is started by the end of the one before and carries both the bezel it
 * belongs to and the field that should still point to it, so a chain whose bezel was replaced
 * stops by itself. The mode 0 bezel and the Wi-Fi warning share messageView_, so either displaces
 * the other; mode 1 has its own field.
 */
#include "shell/MessageBezels.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Image.h"
#include "widgets/MessageBezelView.h"

#include <cmath>

MessageBezels::MessageBezels(View* rootView, View* window, QObject* parent)
    : QObject(parent)
    , rootView_(rootView)
    , window_(window)
{
}

MessageBezels::~MessageBezels()
{
    remove(messageView_, messageView_);
    remove(stacksMessageView_, stacksMessageView_);
}

MessageBezelView* MessageBezels::makeBezel(
    View* parent, const QRect& frame, const QString& message, const QString& icon)
{
    // The parent view owns the bezel. It starts at alpha 0 before being shown, so it does not
    // flash up ahead of the fade-in.
    auto* bezel = new MessageBezelView(frame, parent);
    bezel->setMessageString(message);
    bezel->setIcon(Image::named(icon));
    bezel->setAlpha(0.0);
    bezel->show();
    bezel->raise();
    return bezel;
}

void MessageBezels::displayOutputTypeChange(int mode)
{
    remove(messageView_, messageView_);
    remove(stacksMessageView_, stacksMessageView_);
    if (mode != 0 && mode != 1)
        return;
    // For a height of 745, 372.5 - 72 = 300.5 gives 300; for 747, 301.5 gives 302.
    const QRect bounds = rootView_->bounds();
    // Halves to even, as the bezel's place is computed.
    const QRect frame(int(std::nearbyint(bounds.width() * 0.5 - kSize / 2.0)),
        int(std::nearbyint(bounds.height() * 0.5 - kSize / 2.0)), kSize, kSize);
    const bool controls = mode == 0;
    QPointer<MessageBezelView>& field = controls ? messageView_ : stacksMessageView_;
    MessageBezelView* bezel
        = makeBezel(rootView_, frame, LocalizedStrings::localizedString(controls ? kControlsActive : kStacksActive),
            controls ? kControlsIcon : kStacksIcon);
    // Four flexible margins keep the bezel centred at its fixed size when the root view is
    // resized.
    bezel->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin
        | Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleBottomMargin);
    field = bezel;
    // There is no hold here: half a second in and one second out, so the bezel is gone after about
    // 1.5 seconds.
    Animation(kFadeInSeconds).alpha(bezel, 1.0).commit([self = QPointer(this), &field, bezel] {
        if (self)
            self->fadeOut(field, bezel);
    });
}

void MessageBezels::fadeOut(QPointer<MessageBezelView>& field, MessageBezelView* bezel)
{
    if (field != bezel || !bezel)
        return;
    // The field is a reference to a member of this object, so self has to be checked before it is
    // touched.
    Animation(kFadeOutSeconds).alpha(bezel, 0.0).commit([self = QPointer(this), &field, bezel] {
        if (self)
            remove(field, bezel);
    });
}

// The bezel is passed by value, so it stays usable after the field is cleared. Clearing first
// makes later stages for this bezel stop at the check, and deleteLater leaves the deletion to the
// event loop.
void MessageBezels::remove(QPointer<MessageBezelView>& field, MessageBezelView* bezel)
{
    if (field != bezel || !bezel)
        return;
    field.clear();
    bezel->hide();
    bezel->deleteLater();
}

// The hold is a timer, not a wait: the window keeps working while the warning shows.
void MessageBezels::showWiFiWarning(const QString& message, const QString& iconImageName)
{
    wifiHold_.stop();
    remove(messageView_, messageView_);
    MessageBezelView* bezel = makeBezel(window_, QRect(kWiFiOrigin, QSize(kSize, kSize)), message, iconImageName);
    messageView_ = bezel;
    Animation(kFadeInSeconds).alpha(bezel, 1.0).commit([self = QPointer(this), this, bezel] {
        // The timer is shared, so without this check a replaced warning could restart it and
        // disturb the hold of the newer one.
        if (self && messageView_ == bezel)
            wifiHold_.start(kWiFiHoldSeconds, false, [this, bezel] { fadeOut(messageView_, bezel); });
    });
}

void MessageBezels::hideMessageBezel()
{
    // Only the alpha changes; the bezel stays in its field, so the later stages still find and
    // remove it.
    if (messageView_ && messageView_->isVisible())
        messageView_->setAlpha(0.0);
}

void MessageBezels::removeMessageBezel()
{
    wifiHold_.stop();
    remove(messageView_, messageView_);
}
