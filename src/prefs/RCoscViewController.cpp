/*
 * Lets the user switch OSC input on, choose its port and flip the playback faders, keeping these
 * values in the user defaults rather than in the controller. Enabling and port edits take the same
 * path: store the value, rebuild the address text shown under the first section, and post one
 * notification for the receiving side. The address text is derived from the stored values, so it
 * must be resolved after they are written.
 */
#include "prefs/RCoscViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/DeviceName.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableViewCell.h"
#include "prefs/PrefsValidation.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <arpa/inet.h>

const QString RCoscViewController::kDefaultPort = QStringLiteral("8000");

namespace {
UserDefaults& defaults()
{
    return UserDefaults::standard();
}

// The port as stored; an absent one is stored as the default number.
int storedPort()
{
    // Reading has a side effect: the first read of an absent port writes 8000, so later readers of
    // the key find a real number.
    if (!defaults().hasValue(SettingsKey::OSCInputPort))
        defaults().setInteger(SettingsKey::OSCInputPort, RCoscViewController::kDefaultPort.toInt());
    return defaults().integerForKey(SettingsKey::OSCInputPort);
}

// Port edits use this topic as well as the on/off switch, so an observer cannot assume that the
// enabled flag is what changed.
void postSettingsChange()
{
    NotificationCenter::defaultCenter().post(NotificationName::OSCEnabledDidChange);
}
} // namespace

RCoscViewController::RCoscViewController(QObject* parent)
    : PrefsTableViewController(parent)
{
    setTitle(LocalizedStrings::localizedString(QStringLiteral("OSC Input")));
}

QString RCoscViewController::titleForHeader(int section) const
{
    return section == 2 ? QStringLiteral("Options") : QString();
}

QString RCoscViewController::titleForFooter(int section) const
{
    // Empty while input is off or no IPv4 interface is found, which leaves the section without a
    // footer text.
    if (section == 0)
        return addresses_;
    if (section == 2)
        return QStringLiteral("See user manual for supported OSC commands and addressing scheme");
    return {};
}

TableViewCell* RCoscViewController::cellForRow(int section, int)
{
    if (section == 0)
        return switchCell(LocalizedStrings::localizedString(QStringLiteral("Enabled")),
            defaults().boolForKey(SettingsKey::OSCInputEnabled), [this](bool on) { enableOSC(on); });
    if (section == 1) {
        // Leaving commits the port, as hiding the keyboard does.
        TableViewCell* cell = fieldCell(LocalizedStrings::localizedString(QStringLiteral("Input Port")),
            QString::number(storedPort()), textField_, this);
        confirmsOnLeaving(textField_);
        return cell;
    }
    return switchCell(LocalizedStrings::localizedString(QStringLiteral("Flip Playback Faders")),
        defaults().boolForKey(SettingsKey::OSCPlayFadersFlip), [](bool on) {
            if (defaults().boolForKey(SettingsKey::OSCPlayFadersFlip) != on)
                defaults().setBool(SettingsKey::OSCPlayFadersFlip, on);
        });
}

void RCoscViewController::resolveAddresses()
{
    // Cleared first, so that a switched-off input or a lost interface does not leave old addresses
    // on screen.
    addresses_.clear();
    if (defaults().boolForKey(SettingsKey::OSCInputEnabled)) {
        const QString port = QString::number(storedPort());
        if (const std::optional<IPv4Interface> interface = chosenIPv4Interface()) {
            // INET_ADDRSTRLEN is 16, enough for four three-digit groups, three dots and the
            // closing null.
            char dotted[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &interface->address, dotted, sizeof dotted);
            // The three arguments are replaced in one pass, so a percent sign in the device name
            // is not taken for a placeholder. The port fills %2 twice: 8000 ends both lines.
            addresses_
                = QStringLiteral("%1 (Ostrella).local:%2\n%3:%2\n")
                      .arg(DeviceName::forServices(DeviceName::userVisible()), port, QString::fromLatin1(dotted));
        }
    }
    reloadData();
}

void RCoscViewController::enableOSC(bool on)
{
    // Setting the current value again neither writes nor posts.
    if (defaults().boolForKey(SettingsKey::OSCInputEnabled) == on)
        return;
    defaults().setBool(SettingsKey::OSCInputEnabled, on);
    // Needs the flag stored above, because it reads the setting and not the argument.
    resolveAddresses();
    postSettingsChange();
}

bool RCoscViewController::textFieldShouldReturn(TextField* field)
{
    if (field != textField_)
        return false;
    const std::optional<int> port = PrefsValidation::port(field->text());
    if (port)
        defaults().setInteger(SettingsKey::OSCInputPort, *port);
    else
        showAlert(QStringLiteral("Invalid Port"));
    // Shows what is stored: the new port after a valid entry, the previous one after a rejected
    // entry.
    field->setText(QString::number(storedPort()));
    // The input service re-reads its settings either way.
    postSettingsChange();
    // Returning here keeps the field active after a rejected port, so the user can type again.
    if (!port)
        return false;
    field->resignFirstResponder();
    resolveAddresses();
    return true;
}

void RCoscViewController::viewWillAppear(bool)
{
    resolveAddresses();
}
