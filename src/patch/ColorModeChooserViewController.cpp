#include "patch/ColorModeChooserViewController.h"

#include "patch/PatchMenuCell.h"
#include "patch/TrackTypeOptions.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Autoresizing.h"
#include "show/QTXOstrellaOutTrack.h"

namespace {
constexpr int kHeight = 200;
}

ColorModeChooserViewController::ColorModeChooserViewController(QObject* parent)
    : ViewController(parent)
{
    setTitle(LocalizedStrings::localizedString(QStringLiteral("Color Mode")));
    setContentSizeForViewInPopover(QSize(kWidth, kHeight));
}

void ColorModeChooserViewController::loadView()
{
    auto* root = new View(QRect(0, 0, kWidth, kHeight));
    tableView_ = new GroupedTableView(root->rect(), root);
    tableView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    tableView_->setDataSource(this);
    tableView_->show();
    setView(root);
    tableView_->reloadData();
}

GroupedTableView* ColorModeChooserViewController::tableView()
{
    view();
    return tableView_;
}

void ColorModeChooserViewController::viewWillAppear(bool)
{
    tableView()->reloadData();
}

QString ColorModeChooserViewController::titleForHeader(int) const
{
    return LocalizedStrings::localizedString(QStringLiteral("Choose Color Mode"));
}

TableViewCell* ColorModeChooserViewController::cellForRow(int, int row)
{
    const bool current = representedItem_ && representedItem_->colorModeType().value_or(0) == row;
    auto* cell = new PatchMenuCell(QStringLiteral("ColorModeTypeTextCell"),
        row == 0 ? QStringLiteral("RGB") : QStringLiteral("CMY"), {},
        current ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::None);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

void ColorModeChooserViewController::didSelectRow(int, int row)
{
    if (representedItem_)
        TrackTypeOptions::setColorMode(representedItem_, row);
    tableView_->reloadData();
}
