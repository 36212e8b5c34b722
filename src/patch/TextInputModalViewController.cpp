/*
 * Shows a single text field and passes control back through a callback once Return is accepted.
 * loadView makes the field on first demand and registers the controller as its delegate, so Return
 * arrives at textFieldShouldReturn. The name stays in the field for the presenter to read through
 * textField().
 */
#include "patch/TextInputModalViewController.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Fonts.h"

namespace {
constexpr QSize kSize{320, 370};
constexpr int kInset = 20;
constexpr int kFieldHeight = 30;
constexpr int kFontSize = 17;

QString localized(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}
} // namespace

TextInputModalViewController::TextInputModalViewController(QObject* parent)
    : ViewController(parent)
{
    setTitle(QStringLiteral("New"));
}

TextField* TextInputModalViewController::textField()
{
    view();
    return textField_;
}

void TextInputModalViewController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kSize));
    root->setBackgroundColor(Qt::gray);
    // The inset is taken off both sides: 320 - 2 * 20 leaves a field 280 wide.
    textField_ = new TextField(QRect(kInset, kInset, kSize.width() - 2 * kInset, kFieldHeight), root);
    textField_->setFont(Fonts::system(kFontSize));
    textField_->setBackgroundColor(Qt::white);
    textField_->setPlaceholderText(localized("Enter Name"));
    textField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    textField_->setDelegate(this);
    textField_->show();
    setView(root);
}

bool TextInputModalViewController::textFieldShouldReturn(TextField* field)
{
    // Blanks are not trimmed, so a single space passes.
    if (field->text().isEmpty()) {
        AlertView::create(localized("Name too short"), localized("Must be at least 1 character"), nullptr,
            LocalizedStrings::localizedString(ButtonTitle::kOK))
            ->show();
        return false;
    }
    field->resignFirstResponder();
    // Without a callback the field just gives up focus.
    if (dismiss_)
        dismiss_();
    return true;
}
