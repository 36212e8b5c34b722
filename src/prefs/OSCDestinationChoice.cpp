/*
 * Keeps the OSC output settings in the user defaults and the hosts found in memory. The switch,
 * port, address and picked host name are read from the defaults on each call, so there is no
 * second copy to keep in step. Changes made through the switch, a pick or typing end in one
 * notification.
 */
#include "prefs/OSCDestinationChoice.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "prefs/PrefsNames.h"
#include "prefs/PrefsValidation.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <algorithm>

const QString OSCDestinationChoice::kDefaultPort = QStringLiteral("9000");

namespace {
UserDefaults& defaults()
{
    return UserDefaults::standard();
}

// Called after the defaults are written, so observers find the new values there.
void postChange()
{
    NotificationCenter::defaultCenter().post(NotificationName::OSCOutputModeDidChange);
}
} // namespace

bool OSCDestinationChoice::isOutputEnabled()
{
    return defaults().boolForKey(PrefsName::OSCOutputEnabled);
}

bool OSCDestinationChoice::addResolvedHost(const Host& host, const QString& ownAddress)
{
    if (host.ip == ownAddress)
        return false;
    // Hosts stay in the order they resolved, and a table row is an index into this list.
    hosts_.push_back(host);
    return true;
}

void OSCDestinationChoice::removeService(const QString& name, const QString& hostName)
{
    // The stored address and port stay; only the name is dropped. With no name stored the optional
    // is empty and differs from every hostName, even an empty one.
    if (!hosts_.empty() && defaults().stringForKey(SettingsKey::OSCOutputHostName) == hostName)
        defaults().removeObjectForKey(SettingsKey::OSCOutputHostName);
    const auto found
        = std::find_if(hosts_.begin(), hosts_.end(), [&name](const Host& host) { return host.name == name; });
    if (found != hosts_.end())
        hosts_.erase(found);
}

int OSCDestinationChoice::numberOfRows(int section) const
{
    // Three rows are the switch, port and address; with output off only the switch is left.
    if (section == 0)
        return isOutputEnabled() ? 3 : 1;
    return int(hosts_.size());
}

QString OSCDestinationChoice::footer(int section) const
{
    if (!isOutputEnabled())
        return {};
    if (section == 0)
        return QStringLiteral("Now broadcasting");
    return hosts_.empty() ? QStringLiteral("Searching...") : QString();
}

QString OSCDestinationChoice::portFieldText() const
{
    if (!defaults().hasValue(PrefsName::OSCOutputPort))
        defaults().setString(PrefsName::OSCOutputPort, kDefaultPort);
    // The port may be stored as a string by pick or as an integer by typePort, so it is read as a
    // variant and turned into text.
    return defaults().objectForKey(PrefsName::OSCOutputPort).toString();
}

QString OSCDestinationChoice::addressFieldText() const
{
    return defaults().stringForKey(PrefsName::OSCOutputIP).value_or(QString());
}

void OSCDestinationChoice::enableOutput(bool on)
{
    if (isOutputEnabled() == on)
        return;
    defaults().setBool(PrefsName::OSCOutputEnabled, on);
    postChange();
}

void OSCDestinationChoice::pick(std::size_t row)
{
    // A negative row cast to size_t becomes very large and is refused here too.
    if (row >= hosts_.size())
        return;
    const Host& host = hosts_[row];
    defaults().setString(PrefsName::OSCOutputIP, host.ip);
    defaults().setString(PrefsName::OSCOutputPort, QString::number(host.port));
    defaults().setString(SettingsKey::OSCOutputHostName, host.hostName);
    postChange();
}

bool OSCDestinationChoice::typePort(const QString& text)
{
    const std::optional<int> port = PrefsValidation::port(text);
    if (port) {
        defaults().setInteger(PrefsName::OSCOutputPort, *port);
        // A typed port no longer describes the picked host, so its name must not stay stored.
        defaults().removeObjectForKey(SettingsKey::OSCOutputHostName);
    }
    postChange();
    return port.has_value();
}

bool OSCDestinationChoice::typeAddress(const QString& text)
{
    const std::optional<QString> address = PrefsValidation::ipv4Address(text);
    if (address) {
        defaults().setString(PrefsName::OSCOutputIP, *address);
        defaults().removeObjectForKey(SettingsKey::OSCOutputHostName);
    }
    postChange();
    return address.has_value();
}
