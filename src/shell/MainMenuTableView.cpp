/*
 * Supplies a fixed table of menu rows and a separate button below them, and reports a tapped row
 * by its number through the callback given at construction. The rows come from one constant array
 * that serves both the cells and the text lookup. The button has no callback here; whoever owns
 * the menu connects to it.
 */
#include "shell/MainMenuTableView.h"

#include "patch/PatchMenuCell.h"
#include "platform/uikit/Image.h"

#include <iterator>

namespace {
using Accessory = TableViewCell::AccessoryType;

struct MenuRow {
    const char* text;
    const char* image;
    Accessory accessory;
};
// The position in this array is the number passed to the callback, so the order has to match the
// row names of the class. The assertion below catches a wrong count but not a swapped pair.
constexpr MenuRow kRows[] = {
    {"Open Project", "document_32.png", Accessory::None},
    {"Save Project", "button_icon_save.png", Accessory::None},
    {"Other Documents", "otherdocs.png", Accessory::None},
    {"Settings", "button_icon_prefs.png", Accessory::DisclosureIndicator},
    {"File Transfer", "transfer.png", Accessory::None},
    {"About", "button_icon_redflag.png", Accessory::None},
};
static_assert(std::size(kRows) == MainMenuTableView::kRowCount);
// Centred in the room the rows and the popover's navigation bar leave at the bottom.
constexpr QRect kGesturePadButtonFrame{90, 376, 140, 28};
constexpr int kButtonCap = 6;
} // namespace

MainMenuTableView::MainMenuTableView(std::function<void(int row)> chosen, QObject* parent)
    : TableViewController(kSize, Sizing::Fixed, parent)
    , chosen_(std::move(chosen))
{
    setContentSizeForViewInPopover(kSize);
}

// Any row outside the table gives an empty string instead of reading past the array.
QString MainMenuTableView::textOfRow(int row)
{
    return row >= 0 && row < kRowCount ? QString::fromLatin1(kRows[row].text) : QString();
}

void MainMenuTableView::loadView()
{
    // The base class has to go first, as the table and the parent view used below come from it.
    TableViewController::loadView();
    tableView()->setScrollEnabled(false);
    gesturePadButton_ = new Button(kGesturePadButtonFrame, view());
    gesturePadButton_->setTitle(QStringLiteral("Gesture Pad"));
    gesturePadButton_->setTitleColor(Qt::white);
    gesturePadButton_->setBackgroundImage(
        Image::named(QStringLiteral("barbutton_dark_default.png")).stretchable(kButtonCap, 0));
    gesturePadButton_->show();
    tableView()->reloadData();
}

Button* MainMenuTableView::gesturePadButton()
{
    // Forces loadView, so the button exists even before the menu has been shown.
    view();
    return gesturePadButton_;
}

// The row indexes the array directly and must lie between 0 and kRowCount - 1; the section is
// ignored.
TableViewCell* MainMenuTableView::cellForRow(int, int row)
{
    const MenuRow& menuRow = kRows[row];
    return new PatchMenuCell(QStringLiteral("Cell"), QString::fromLatin1(menuRow.text),
        QString::fromLatin1(menuRow.image), menuRow.accessory, kRowHeight);
}

void MainMenuTableView::didSelectRow(int, int row)
{
    if (chosen_)
        chosen_(row);
}
