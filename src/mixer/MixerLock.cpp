/*
 * Puts a button over the mixer, or takes it away, and turns a tap on it into a question to the
 * operator. The tap leads to offerToUnlock, and the alert's answer comes back to
 * alertViewClickedButtonAtIndex, which posts a notification rather than clearing the lock itself.
 */
#include "mixer/MixerLock.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "screens/LockedCueAlert.h"
#include "show/NotificationNames.h"

namespace {
const QRect kLockButtonFrame(0, 0, 42, 43);
} // namespace

MixerLock::MixerLock(View& mixer)
    : mixer_(mixer)
{
}

void MixerLock::setShown(bool shown)
{
    shown_ = shown;
    // Deleting first keeps a repeated setShown(true) from stacking a second button over the first.
    delete button_;
    button_ = nullptr;
    if (!shown)
        return;
    button_ = new Button(kLockButtonFrame, &mixer_);
    button_->setBackgroundImage(Image::fromBundle(QStringLiteral("mixer_lock"), QStringLiteral("png")));
    QObject::connect(button_, &Control::touchUpInside, &mixer_, [this] { offerToUnlock(); });
    button_->setAlpha(1.0);
    button_->show();
    button_->raise();
}

void MixerLock::offerToUnlock()
{
    if (!shown_)
        return;
    const auto text = &LocalizedStrings::localizedString;
    auto alert = AlertView::create(text(LockedCueAlert::kTitle), text(LockedCueAlert::kMessage), this,
        text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)});
    alert->setTag(LockedCueAlert::kTag);
    alert->show();
}

void MixerLock::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    // The tag ties the answer to this alert; with another tag or button nothing is posted.
    if (alert->tag() == LockedCueAlert::kTag && buttonIndex == LockedCueAlert::kUnlockButtonIndex)
        NotificationCenter::defaultCenter().post(NotificationName::UnlockCurrentEditableCue);
}
