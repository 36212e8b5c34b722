/*
 * Decides where Art-Net output goes and supplies the row counts and texts for choosing it. Mode
 * and target live in the user defaults, where the static readers fetch them afresh on each call;
 * the object itself holds just the polled nodes. pick and typeAddress write both settings,
 * enableUnicast only the mode, and a write is followed by the mode notification, so that an
 * observer reading back finds the new state.
 */
#include "prefs/ArtNetNodeChoice.h"

#include "net/NetNotifications.h"
#include "platform/foundation/ArchiveClassRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "prefs/PrefsValidation.h"
#include "show/ArtNetNodeEntry.h"
#include "show/SettingsKeys.h"

const QString ArtNetNodeChoice::kMulticastFooter = QStringLiteral("Now multicasting to all nodes");
const QString ArtNetNodeChoice::kSearchingFooter = QStringLiteral("Searching...");

namespace {
UserDefaults& defaults()
{
    return UserDefaults::standard();
}

void postModeChange()
{
    NotificationCenter::defaultCenter().post(NotificationName::ArtNetOutputModeDidChange);
}
} // namespace

bool ArtNetNodeChoice::isUnicast()
{
    return defaults().boolForKey(SettingsKey::ArtNetOutputMode);
}

bool ArtNetNodeChoice::hasStoredOutputNodeData()
{
    return defaults().dataForKey(SettingsKey::ArtNetOutputNode).has_value();
}

// Gives null when nothing is stored. The registry names ArtNetNodeEntry as the one class handed to
// the unarchiver; being static, it is built once, on the first call that finds data.
std::shared_ptr<ArtNetNodeEntry> ArtNetNodeChoice::storedOutputNode()
{
    const std::optional<QByteArray> data = defaults().dataForKey(SettingsKey::ArtNetOutputNode);
    if (!data)
        return nullptr;
    static const ArchiveClassRegistry classes{ArchiveClassRegistry::entry<ArtNetNodeEntry>()};
    return KeyedUnarchiver::unarchiveObject<ArtNetNodeEntry>(*data, classes);
}

void ArtNetNodeChoice::storeOutputNode(const std::shared_ptr<ArtNetNodeEntry>& node)
{
    defaults().setObject(SettingsKey::ArtNetOutputNode, KeyedArchiver::archivedData(node));
}

// Address and short name must both match, so a node renamed since it was stored no longer counts
// as found, even at the same address.
bool ArtNetNodeChoice::interfacesContainsEntry(const ArtNetNodeEntry& node) const
{
    if (!interfaces_)
        return false;
    for (const auto& entry : *interfaces_) {
        if (entry->ip() == node.ip() && entry->shortName() == node.shortName())
            return true;
    }
    return false;
}

std::shared_ptr<ArtNetNodeEntry> ArtNetNodeChoice::interfacesContainsEntryIP(const QString& ip) const
{
    if (!interfaces_)
        return nullptr;
    for (const auto& entry : *interfaces_) {
        if (entry->ip() == ip)
            return entry;
    }
    return nullptr;
}

QString ArtNetNodeChoice::displayName(const ArtNetNodeEntry& node) const
{
    const QString shortName = node.shortName().value_or(QString());
    if (interfaces_ && !shortName.isEmpty() && interfacesContainsEntry(node))
        return shortName;
    return node.ip().value_or(QString());
}

int ArtNetNodeChoice::numberOfRows(int section) const
{
    if (section == 0)
        return isUnicast() ? 2 : 1;
    return interfaces_ ? int(interfaces_->size()) : 0;
}

QString ArtNetNodeChoice::footer(int section) const
{
    if (section == 1)
        return interfaces_ && !interfaces_->empty() ? QString() : kSearchingFooter;
    const std::shared_ptr<ArtNetNodeEntry> node = isUnicast() ? storedOutputNode() : nullptr;
    // Unicast without a readable stored node ends here too, with the multicast text.
    if (!node)
        return kMulticastFooter;
    return QStringLiteral("Now unicasting to %1").arg(displayName(*node));
}

QString ArtNetNodeChoice::addressFieldText() const
{
    const std::shared_ptr<ArtNetNodeEntry> node = storedOutputNode();
    return node ? node->ip().value_or(QString()) : QString();
}

void ArtNetNodeChoice::enableUnicast(bool on)
{
    if (on == isUnicast())
        return;
    defaults().setBool(SettingsKey::ArtNetOutputMode, on);
    postModeChange();
}

void ArtNetNodeChoice::pick(int row)
{
    // Rows index the polled list directly, so a row beyond a list that has since become shorter is
    // dropped without a write or a notification.
    if (!interfaces_ || row < 0 || row >= int(interfaces_->size()))
        return;
    defaults().setInteger(SettingsKey::ArtNetOutputMode, 1);
    storeOutputNode((*interfaces_)[row]);
    postModeChange();
}

bool ArtNetNodeChoice::typeAddress(const QString& text)
{
    const std::optional<QString> address = PrefsValidation::ipv4Address(text);
    if (!address) {
        // Neither setting has changed here; observers read back the previous mode and target.
        postModeChange();
        return false;
    }
    // A polled node brings its short name along; for an unknown address a bare entry with just the
    // address is stored.
    std::shared_ptr<ArtNetNodeEntry> node = interfacesContainsEntryIP(*address);
    if (!node) {
        node = std::make_shared<ArtNetNodeEntry>();
        node->setIp(*address);
    }
    storeOutputNode(node);
    defaults().setBool(SettingsKey::ArtNetOutputMode, true);
    postModeChange();
    return true;
}
