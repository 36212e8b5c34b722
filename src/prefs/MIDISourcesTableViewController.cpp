/*
 * Lists the MIDI sources and records taps in the user defaults. Each appearance takes a new
 * snapshot of the sources, from which the rows are drawn. A tap writes the defaults, then posts a
 * notification, and redraws from the same snapshot.
 */
#include "prefs/MIDISourcesTableViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/TableViewCell.h"
#include "prefs/PrefsNames.h"
#include "prefs/PrefsTableCell.h"
#include "remote/MIDISourceSelection.h"
#include "show/NotificationNames.h"

MIDISourcesTableViewController::MIDISourcesTableViewController(QObject* parent)
    : PrefsTableViewController(parent)
{
}

void MIDISourcesTableViewController::reloadConnectedInterfaces()
{
    interfaces_ = QNMIDIManager::sharedInstance().realSourcesOnlineOrInUse();
    // Index 0 also stands for no stored name or one not listed. With sources A, B, C, a stored "B"
    // gives 1 and a stored "D" gives 0; of equal names the first wins.
    selectedIndex_ = 0;
    const QString chosen = UserDefaults::standard().stringForKey(MIDISourceSelection::sourceKey).value_or(QString());
    for (size_t index = 0; !chosen.isEmpty() && index < interfaces_.size(); ++index) {
        if (interfaces_[index]->name() == chosen) {
            selectedIndex_ = int(index);
            break;
        }
    }
    reloadData();
}

QString MIDISourcesTableViewController::titleForHeader(int) const
{
    return interfaces_.empty() ? QStringLiteral("No interfaces found") : QString();
}

TableViewCell* MIDISourcesTableViewController::cellForRow(int, int row)
{
    auto* cell = new TableViewCell(QRect(QPoint(), PrefsTableCell::kDefaultSize), QStringLiteral("Cell"));
    cell->textLabel()->setText(interfaces_[row]->name());
    // The tick follows the running input, not selectedIndex_.
    if (interfaces_[row]->ioIsRunning())
        cell->setAccessoryType(TableViewCell::AccessoryType::Checkmark);
    return cell;
}

void MIDISourcesTableViewController::didSelectRow(int, int row)
{
    UserDefaults& defaults = UserDefaults::standard();
    const QString name = interfaces_[row]->name();
    defaults.setString(MIDISourceSelection::sourceKey, name);
    QVariantList picked = defaults.arrayForKey(PrefsName::MidiSources).value_or(QVariantList());
    // The list toggles: tapping B turns [A] into [A, B], and tapping it again gives [A].
    if (picked.contains(name))
        picked.removeAll(name);
    else
        picked.append(name);
    defaults.setObject(PrefsName::MidiSources, picked);
    // Posted after both writes, so observers read the new settings.
    NotificationCenter::defaultCenter().post(NotificationName::MidiSourceDidChange);
    reloadData();
}

void MIDISourcesTableViewController::viewWillAppear(bool)
{
    reloadConnectedInterfaces();
}
