/*
 * Builds a fixed-size view holding one white text field and reports its size to the popover. The
 * field exists only once loadView has run, so both public getters go through view() first.
 */
#include "widgets/PopUpTextFieldViewController.h"

#include "platform/uikit/Fonts.h"

namespace {
const QColor groupedTableBackground(197, 204, 212);
const QRect nameFieldFrame(20, 33, 280, 34);
} // namespace

PopUpTextFieldViewController::PopUpTextFieldViewController(QObject* parent)
    : ViewController(parent)
{
}

void PopUpTextFieldViewController::loadView()
{
    auto* root = new View(QRect(0, 0, kWidth, kHeight));
    root->setBackgroundColor(groupedTableBackground);
    nameField_ = new TextField(nameFieldFrame, root);
    nameField_->setBackgroundColor(Qt::white);
    nameField_->setTextColor(Qt::black);
    nameField_->setFont(Fonts::system(18));
    nameField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    nameField_->show();
    setView(root);
}

TextField* PopUpTextFieldViewController::nameField()
{
    // Called for its effect, not its result: nameField_ is null until loadView has made the field.
    view();
    return nameField_;
}

QSize PopUpTextFieldViewController::contentSizeForViewInPopover() const
{
    // view() is not const, hence the cast; the width is fixed, but the height follows the view.
    return {kWidth, const_cast<PopUpTextFieldViewController*>(this)->view()->height()};
}
