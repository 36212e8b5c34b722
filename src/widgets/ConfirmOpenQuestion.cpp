/*
 * Runs an opening step at once when nothing would be lost; otherwise stores it with its cancel
 * step until the alert's answer picks one. The object is the alert's delegate and holds both
 * steps, so it has to live until the answer comes.
 */
#include "widgets/ConfirmOpenQuestion.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"

#include <utility>

namespace {
constexpr int kOKButton = 1;
constexpr QLatin1String kConfirmOpenTitle{"Confirm Open"};
constexpr QLatin1String kConfirmOpenMessage{"Any unsaved changes will be lost"};
} // namespace

void ConfirmOpenQuestion::openAfterAsking(
    bool unsavedChanges, std::function<void()> open, std::function<void()> cancelled)
{
    if (!unsavedChanges) {
        open();
        return;
    }
    open_ = std::move(open);
    cancelled_ = std::move(cancelled);
    AlertView::create(LocalizedStrings::localizedString(kConfirmOpenTitle),
        LocalizedStrings::localizedString(kConfirmOpenMessage), this,
        LocalizedStrings::localizedString(ButtonTitle::kCancel), {LocalizedStrings::localizedString(ButtonTitle::kOK)})
        ->show();
}

void ConfirmOpenQuestion::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex)
{
    // Both members are emptied before a step runs, so a step that asks a new question can store
    // its own pair without losing it afterwards. Any index other than OK counts as a cancel.
    const std::function<void()> open = std::exchange(open_, {});
    const std::function<void()> cancelled = std::exchange(cancelled_, {});
    const std::function<void()>& answer = buttonIndex == kOKButton ? open : cancelled;
    if (answer)
        answer();
}
