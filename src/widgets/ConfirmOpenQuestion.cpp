#include "files/ConfirmOpenQuestion.h"

#include "files/OpenViewController.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"

#include <utility>

namespace {
constexpr int kOKButton = 1;
} // namespace

void ConfirmOpenQuestion::openAfterAsking(bool unsavedChanges, std::function<void()> open)
{
    if (!unsavedChanges) {
        open();
        return;
    }
    open_ = std::move(open);
    AlertView::create(LocalizedStrings::localizedString(OpenViewController::kConfirmOpenTitle),
        LocalizedStrings::localizedString(OpenViewController::kConfirmOpenMessage), this,
        LocalizedStrings::localizedString(ButtonTitle::kCancel), {LocalizedStrings::localizedString(ButtonTitle::kOK)})
        ->show();
}

void ConfirmOpenQuestion::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex)
{
    const std::function<void()> open = std::exchange(open_, {});
    if (buttonIndex == kOKButton && open)
        open();
}
