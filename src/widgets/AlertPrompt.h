#pragma once

#include "platform/uikit/AlertView.h"

// An alert with a one-line text field for a password: what is typed is masked. The
// delegate learns which button was tapped and reads enteredText().
class AlertPrompt {
public:
    static std::shared_ptr<AlertView> create(const QString& title, const QString& message, AlertViewDelegate* delegate,
        const QString& cancelButtonTitle, const QString& okButtonTitle, const QString& otherButtonTitle = {});
    static QString enteredText(const AlertView& prompt) { return prompt.text(); }
};
