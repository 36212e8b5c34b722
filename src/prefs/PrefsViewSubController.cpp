/*
 * Turns one setting's values into table cells by passing the table's questions and taps to
 * picker_, then reloading so that the cells are rebuilt from its new state.
 */
#include "prefs/PrefsViewSubController.h"

#include "platform/uikit/TableViewCell.h"
#include "prefs/PrefsTableCell.h"

namespace {
const QColor kInUseGrey = QColor::fromRgbF(0.7f, 0.7f, 0.7f);
}

PrefsViewSubController::PrefsViewSubController(QObject* parent)
    : PrefsTableViewController(parent)
{
    setTitle(QStringLiteral("PrefsViewSubController"));
}

TableViewCell* PrefsViewSubController::cellForRow(int section, int row)
{
    if (picker_.isSwitchRow(section))
        return switchCell(picker_.switchTitle(), picker_.switchValue(), [this](bool on) {
            picker_.setSwitchValue(on);
            reloadData();
        });
    const PrefsValuePicker::Row value = picker_.row(section, row);
    auto* cell = new TableViewCell(QRect(QPoint(), PrefsTableCell::kDefaultSize), QStringLiteral("Cell"));
    cell->textLabel()->setText(value.text);
    if (value.inUse)
        cell->textLabel()->setTextColor(kInUseGrey);
    if (value.checked)
        cell->setAccessoryType(TableViewCell::AccessoryType::Checkmark);
    return cell;
}

void PrefsViewSubController::didSelectRow(int section, int row)
{
    picker_.choose(section, row);
    reloadData();
}

void PrefsViewSubController::viewWillAppear(bool animated)
{
    // The picker is prepared before the base class handles the appearance. The offset returns to
    // the top because an owner may reuse this controller for another setting, and the new list
    // would otherwise open at the old scroll position.
    picker_.prepareToAppear();
    PrefsTableViewController::viewWillAppear(animated);
    tableView()->setContentOffset(QPoint(0, 0));
}
