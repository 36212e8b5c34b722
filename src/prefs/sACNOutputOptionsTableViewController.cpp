/*
 * Shows two number fields and writes what is typed in them to the user defaults. Rows are filled
 * from the stored text, and a confirmed field goes through textFieldShouldReturn, which checks,
 * stores and announces it. Two constant Field records hold what differs between universe and
 * priority, so both share one path.
 */
#include "prefs/sACNOutputOptionsTableViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/TableViewCell.h"
#include "prefs/PrefsValidation.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

namespace {
// What sets one setting apart from the other; check returns the number to store, or nothing when
// the text is refused.
struct Field {
    QString key;
    QString initialText;
    std::optional<int> (*check)(const QString&);
    Topic<NoPayload> notification;
    QString alertTitle;
};

const Field kUniverse{SettingsKey::sACNOutUniverse, QStringLiteral("1"), PrefsValidation::sacnUniverse,
    NotificationName::sACNOutUniverseDidChange, QStringLiteral("Invalid Universe")};
const Field kPriority{SettingsKey::sACNPriority, QStringLiteral("100"), PrefsValidation::sacnPriority,
    NotificationName::sACNOutUniversePriorityDidChange, QStringLiteral("Invalid Value")};

// The stored text; an absent value is stored as its first text.
QString storedText(const Field& field)
{
    UserDefaults& defaults = UserDefaults::standard();
    if (const std::optional<QString> text = defaults.stringForKey(field.key))
        return *text;
    // Writing the first text back means later readers of the key find a value even if the user
    // never edits the field.
    defaults.setString(field.key, field.initialText);
    return field.initialText;
}
} // namespace

sACNOutputOptionsTableViewController::sACNOutputOptionsTableViewController(QObject* parent)
    : PrefsTableViewController(parent)
{
    setTitle(QStringLiteral("sACN Output"));
}

QString sACNOutputOptionsTableViewController::titleForHeader(int section) const
{
    return section == 0 ? QStringLiteral("Settings") : QString();
}

// Leaving the screen commits both fields, universe first, as hiding the keyboard does.
TableViewCell* sACNOutputOptionsTableViewController::cellForRow(int, int row)
{
    TableViewCell* cell = row == 0 ? fieldCell(LocalizedStrings::localizedString(QStringLiteral("Universe")),
                              storedText(kUniverse), universeField_, this)
                                   : fieldCell(LocalizedStrings::localizedString(QStringLiteral("Priority")),
                                       storedText(kPriority), priorityField_, this);
    // This follows fieldCell, which is handed the member pointer that is used here.
    confirmsOnLeaving(row == 0 ? universeField_ : priorityField_);
    return cell;
}

bool sACNOutputOptionsTableViewController::textFieldShouldReturn(TextField* textField)
{
    // Text fields other than these two are left alone and reported as not handled.
    if (textField != universeField_ && textField != priorityField_)
        return false;
    const Field& field = textField == universeField_ ? kUniverse : kPriority;
    UserDefaults& defaults = UserDefaults::standard();
    const std::optional<int> value = field.check(textField->text());
    if (value)
        defaults.setInteger(field.key, *value);
    else
        showAlert(field.alertTitle);
    // Refused text is replaced by the stored number: with 100 stored, a refused entry turns back
    // into 100.
    textField->setText(QString::number(value.value_or(defaults.integerForKey(field.key))));
    // The sender is rebuilt from the settings either way.
    NotificationCenter::defaultCenter().post(field.notification);
    // After a refusal the field keeps the focus, so the user can type again.
    if (value)
        textField->resignFirstResponder();
    return value.has_value();
}
