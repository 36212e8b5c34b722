/*
 * Lays out a text field with a button to its right, built when the view is loaded.
 */
#include "prefs/TableViewNameEntryHeaderView.h"

#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/TextField.h"

namespace {
constexpr int kButtonWidth = 70;
}

TableViewNameEntryHeaderView::TableViewNameEntryHeaderView(QObject* parent)
    : ViewController(parent)
{
}

void TableViewNameEntryHeaderView::loadView()
{
    auto* root = new View(QRect(QPoint(), kSize));
    setView(root);
    // The width is 300 - 70 - 30 = 200, so the field ends at 210 and the button starts at 220.
    nameField_ = new TextField(QRect(10, 10, kSize.width() - kButtonWidth - 30, 34), root);
    nameField_->setFont(Fonts::system(18));
    nameField_->setBackgroundColor(Qt::white);
    addButton_ = new Button(QRect(kSize.width() - kButtonWidth - 10, 10, kButtonWidth, 34), root);
    addButton_->setTitleFont(Fonts::boldSystem(15));
    addButton_->setTitleColor(QColor(50, 79, 133));
}

TextField* TableViewNameEntryHeaderView::nameField()
{
    // Asking for the view comes first, because the field is null until loadView has run.
    view();
    return nameField_;
}

Button* TableViewNameEntryHeaderView::addButton()
{
    view();
    return addButton_;
}
