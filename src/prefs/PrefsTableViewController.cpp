/*
 * Gives the settings screens their common row builders and their behaviour on appearing and
 * leaving. Reloading on appearance makes the rows show current values. A screen registers a field
 * through confirmsOnLeaving() when it makes one, and viewWillDisappear() then confirms the
 * registered fields that still exist.
 */
#include "prefs/PrefsTableViewController.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/TextField.h"
#include "prefs/PrefsTableCell.h"
#include "prefs/PrefsUISwitchTableCell.h"
#include "widgets/PrefsSwitch.h"

namespace {
const QColor kFieldBlue(56, 84, 135);
constexpr int kFieldLeft = 142;
} // namespace

PrefsTableViewController::PrefsTableViewController(QObject* parent)
    : TableViewController(kContentSize, Sizing::Fixed, parent)
{
}

void PrefsTableViewController::viewWillAppear(bool)
{
    reloadData();
}

// In the order the fields were made; a field a confirmation replaces (by reloading the
// table) was confirmed already.
void PrefsTableViewController::viewWillDisappear(bool)
{
    // Confirming a field may reload the table, and confirmsOnLeaving() would then change
    // valueFields_ during the loop, so the loop walks a copy.
    const QList<QPointer<TextField>> fields = valueFields_;
    for (const QPointer<TextField>& field : fields) {
        if (field)
            field->confirmTyping();
    }
}

void PrefsTableViewController::viewDidDisappear(bool)
{
    tableView()->deselectAll();
}

TableViewCell* PrefsTableViewController::switchCell(const QString& title, bool on, std::function<void(bool)> changed)
{
    auto* cell = new PrefsUISwitchTableCell(QStringLiteral("PrefsUISwitchTableCell"));
    cell->textLabel()->setText(title);
    PrefsSwitch* control = cell->switchControl();
    // Set before the connection is made, so filling the row does not call `changed`.
    control->setOn(on);
    // With the control as context, the connection and the captured callback end with the switch.
    QObject::connect(control, &Control::valueChanged, control,
        [control, changed = std::move(changed)] { changed(control->isOn()); });
    return cell;
}

TableViewCell* PrefsTableViewController::fieldCell(
    const QString& title, const QString& text, QPointer<TextField>& field, TextFieldDelegate* delegate, int fieldWidth)
{
    auto* cell = new PrefsTableCell(QStringLiteral("PrefsTableCell"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->textLabel()->setText(title);
    auto* textField = new TextField(QRect(kFieldLeft, 10, fieldWidth, 24), cell);
    textField->setTextColor(kFieldBlue);
    textField->setFont(Fonts::system(18));
    textField->setAlignment(Qt::AlignRight);
    textField->setReturnKeyType(TextField::ReturnKeyType::Done);
    textField->setKeyboardType(TextField::KeyboardType::NumberPad);
    textField->setText(text);
    // Attached after setText(), so the delegate hears nothing of the initial text.
    textField->setDelegate(delegate);
    field = textField;
    return cell;
}

void PrefsTableViewController::confirmsOnLeaving(TextField* field)
{
    // Fields deleted with earlier rows have left null pointers; dropping them keeps the list from
    // growing with each reload.
    valueFields_.removeIf([](const QPointer<TextField>& made) { return !made; });
    valueFields_.append(field);
}

void PrefsTableViewController::showAlert(const QString& title, const QString& message)
{
    AlertView::create(LocalizedStrings::localizedString(title),
        message.isEmpty() ? QString() : LocalizedStrings::localizedString(message), nullptr,
        LocalizedStrings::localizedString(ButtonTitle::kOK))
        ->show();
}
