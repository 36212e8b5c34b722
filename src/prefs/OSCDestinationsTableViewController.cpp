/*
 * Shows the OSC output settings and the hosts found while the screen is visible. Browser callbacks
 * and user edits both go through choice_, and the table is then rebuilt from it. Changes from the
 * network hold back the rebuild while unsaved text is being typed, whereas accepted edits reload
 * at once. The port is committed by Return or by leaving its field, the address by Return only.
 */
#include "prefs/OSCDestinationsTableViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/uikit/Label.h"
#include "prefs/PrefsTableCell.h"

#include <QTimer>

namespace {
constexpr int kFieldWidth = 158;
const QString kOSCServiceType = QStringLiteral("_osc._udp");
// Compared with when no address of our own can be read, so no host is left out.
const QString kNoOwnAddress = QStringLiteral("error");

QString localized(const char* text)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(text));
}
} // namespace

OSCDestinationsTableViewController::OSCDestinationsTableViewController(QObject* parent)
    : PrefsTableViewController(parent)
{
    setTitle(localized("Feedback"));
}

void OSCDestinationsTableViewController::viewWillAppear(bool animated)
{
    PrefsTableViewController::viewWillAppear(animated);
    startBrowsing();
}

void OSCDestinationsTableViewController::viewWillDisappear(bool animated)
{
    PrefsTableViewController::viewWillDisappear(animated);
    // Destroying the browser also drops its callbacks, which hold a plain pointer to this
    // controller.
    browser_.reset();
}

void OSCDestinationsTableViewController::startBrowsing()
{
    ServiceBrowser::Delegate delegate;
    delegate.didResolve = [this](const ServiceBrowser::Host& host) {
        // Our own address is read again for each resolved service, so a change of network while
        // browsing is taken into account.
        serviceDidResolve(OSCDestinationChoice::Host{host.name, host.hostName, host.ip, host.port},
            localIPv4String().value_or(kNoOwnAddress));
    };
    delegate.didRemove
        = [this](const QString& name, const QString& hostName, bool) { serviceDidDisappear(name, hostName); };
    delegate.didFindAll = [this] { reloadUnlessEditing(); };
    browser_ = std::make_unique<ServiceBrowser>(std::move(delegate));
    // If the search can't start, no browser is kept, and the port and address can still be typed
    // in.
    if (!browser_->search(kOSCServiceType))
        browser_.reset();
}

void OSCDestinationsTableViewController::serviceDidResolve(
    const OSCDestinationChoice::Host& host, const QString& ownAddress)
{
    if (choice_.addResolvedHost(host, ownAddress))
        reloadUnlessEditing();
}

void OSCDestinationsTableViewController::serviceDidDisappear(const QString& name, const QString& hostName)
{
    choice_.removeService(name, hostName);
    reloadUnlessEditing();
}

void OSCDestinationsTableViewController::reloadUnlessEditing()
{
    const auto typing = [](const TextField* field, const QString& stored) {
        // With "9000" stored, a focused field reading "900" blocks the reload, but one still
        // reading "9000" does not.
        return field && field->isEditing() && field->text() != stored;
    };
    if (typing(portField_, choice_.portFieldText()) || typing(addressField_, choice_.addressFieldText()))
        return;
    reloadData();
}

QString OSCDestinationsTableViewController::titleForHeader(int section) const
{
    return section == 1 ? QStringLiteral("Available Hosts") : QString();
}

TableViewCell* OSCDestinationsTableViewController::cellForRow(int section, int row)
{
    if (section == 0 && row == 0)
        return switchCell(localized("Enabled"), OSCDestinationChoice::isOutputEnabled(), [this](bool on) {
            choice_.enableOutput(on);
            // The switch changes section 0 between one and three rows, so the whole table is
            // rebuilt.
            reloadData();
        });
    if (section == 0 && row == 1) {
        TableViewCell* cell = fieldCell(localized("Port"), choice_.portFieldText(), portField_, this, kFieldWidth);
        portField_->setKeyboardType(TextField::KeyboardType::NumberPad);
        // Leaving commits the port, as hiding the keyboard does; a typed address waits for Return.
        confirmsOnLeaving(portField_);
        return cell;
    }
    if (section == 0) {
        TableViewCell* cell
            = fieldCell(localized("IP Address"), choice_.addressFieldText(), addressField_, this, kFieldWidth);
        addressField_->setPlaceholderText(QStringLiteral("Enter an IP"));
        return cell;
    }
    auto* cell = new PrefsTableCell(QStringLiteral("PrefsTableCell"));
    cell->textLabel()->setText(choice_.hosts()[std::size_t(row)].name);
    return cell;
}

void OSCDestinationsTableViewController::didSelectRow(int section, int row)
{
    if (section != 1)
        return;
    choice_.pick(std::size_t(row));
    reloadData();
}

bool OSCDestinationsTableViewController::textFieldShouldReturn(TextField* field)
{
    // The null check matters: the QPointers can be null, and a null field would otherwise match
    // one of them and be dereferenced.
    if (field && field == portField_)
        return commitPort(portField_->text());
    if (field && field == addressField_)
        return commitAddress();
    return false;
}

// The rows are rebuilt after the focus change is over: the field losing the focus is one of them.
void OSCDestinationsTableViewController::textFieldDidEndEditing(TextField* field)
{
    // Text equal to the stored port needs no commit. This also ends the focus change that
    // commitPort itself causes, since it puts the stored text in the field first.
    if (!field || field != portField_ || field->text() == choice_.portFieldText())
        return;
    // The text is copied because the field may be gone when the call runs. With this as the
    // context object, the call is dropped if the controller is destroyed first.
    QTimer::singleShot(0, this, [this, typed = field->text()] { commitPort(typed); });
}

// Serves both Return and the delayed call after leaving the field. In the second case the rows may
// have been rebuilt meanwhile, hence the null checks on portField_.
bool OSCDestinationsTableViewController::commitPort(const QString& typed)
{
    const bool accepted = choice_.typePort(typed);
    if (!accepted)
        showAlert(QStringLiteral("Invalid Port"));
    // Shows the stored port in either case: the new one if accepted, the previous one if refused.
    // It must come before resignFirstResponder, or textFieldDidEndEditing could see a difference
    // and commit again.
    if (portField_)
        portField_->setText(choice_.portFieldText());
    if (accepted) {
        if (portField_)
            portField_->resignFirstResponder();
        reloadData();
    }
    return accepted;
}

// Needs a live addressField_, which textFieldShouldReturn has checked. A refused address leaves
// the focus in the field with the stored text back in place.
bool OSCDestinationsTableViewController::commitAddress()
{
    const bool accepted = choice_.typeAddress(addressField_->text());
    if (!accepted) {
        showAlert(QStringLiteral("Invalid IP Address"));
        addressField_->setText(choice_.addressFieldText());
        return false;
    }
    addressField_->resignFirstResponder();
    reloadData();
    return true;
}
