/*
 * Builds an alert in which the OK title comes first after cancel and the other title follows only
 * if it isn't empty, then switches it to masked input.
 */
#include "widgets/AlertPrompt.h"

std::shared_ptr<AlertView> AlertPrompt::create(const QString& title, const QString& message,
    AlertViewDelegate* delegate, const QString& cancelButtonTitle, const QString& okButtonTitle,
    const QString& otherButtonTitle)
{
    QStringList others{okButtonTitle};
    if (!otherButtonTitle.isEmpty())
        others.append(otherButtonTitle);
    auto prompt = AlertView::create(title, message, delegate, cancelButtonTitle, others);
    prompt->setStyle(AlertView::Style::SecureTextInput);
    return prompt;
}
