/*
 * Turns settings, the connection flag and a passed-in MIDI state into the texts, row counts and
 * selectable rows of the status screen. Settings are read afresh on each call, so a change shows
 * up at the next query without being pushed in. Just the connection flag and the Art-Net node
 * choice are held here. Row numbers are shared knowledge: numberOfRows and canSelect must agree
 * with the screen that fills the rows.
 */
#include "prefs/StatusTableModel.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/UserDefaults.h"
#include "show/ArtNetNodeEntry.h"
#include "show/SettingsKeys.h"

const QString StatusTableModel::kNoSource = QStringLiteral("None");
const QString StatusTableModel::kMultipleSources = QStringLiteral("Multiple");
const QString StatusTableModel::kAccessoryName = QStringLiteral("Line 6 MIDI Mobilizer");

namespace {
const QString kMulticast = QStringLiteral("Multicast");
const QString kDefaultSacnUniverse = QStringLiteral("1");

UserDefaults& defaults()
{
    return UserDefaults::standard();
}
} // namespace

QString StatusTableModel::bannerText() const
{
    // The checks run from the widest cause to the narrowest and the first match wins: without a
    // connection, a disabled node or a blackout is not mentioned.
    if (!connected_)
        return LocalizedStrings::localizedString(QStringLiteral("No Wi-Fi"));
    const bool anySender
        = defaults().boolForKey(SettingsKey::NodeEnabled) || defaults().boolForKey(SettingsKey::sACNEnabled);
    if (!anySender)
        return LocalizedStrings::localizedString(QStringLiteral("Node Disabled"));
    if (!defaults().boolForKey(SettingsKey::MasterOutputEnabled))
        return LocalizedStrings::localizedString(QStringLiteral("Output Blacked Out"));
    return {};
}

int StatusTableModel::numberOfRows(int section) const
{
    switch (section) {
    case Network:
        // Offline, just the connection row remains. The sender sections shrink in the same way to
        // their switch row when disabled.
        return connected_ ? 4 : 1;
    case ArtNet:
        return defaults().boolForKey(SettingsKey::NodeEnabled) ? 5 : 1;
    case Sacn:
        return defaults().boolForKey(SettingsKey::sACNEnabled) ? 2 : 1;
    case Midi:
        return 2;
    default:
        return 0;
    }
}

QString StatusTableModel::targetNodeText() const
{
    if (!ArtNetNodeChoice::isUnicast())
        return kMulticast;
    // Unicast with nothing stored reads "None", while stored data that yields no node reads
    // "Multicast".
    if (!ArtNetNodeChoice::hasStoredOutputNodeData())
        return kNoSource;
    const std::shared_ptr<ArtNetNodeEntry> node = ArtNetNodeChoice::storedOutputNode();
    return node ? nodes_.displayName(*node) : kMulticast;
}

QString StatusTableModel::sacnUniverseText() const
{
    const std::optional<QString> stored = defaults().stringForKey(SettingsKey::sACNOutUniverse);
    if (stored)
        return *stored;
    // The method is const, yet it writes the setting on first use, so other readers of the key
    // find the universe shown here.
    defaults().setString(SettingsKey::sACNOutUniverse, kDefaultSacnUniverse);
    return kDefaultSacnUniverse;
}

QString StatusTableModel::midiInterfaceText(const MIDIState& midi)
{
    // The accessory's name appears only when there are no sources at all; with sources present,
    // their running state decides.
    if (midi.sources.empty())
        return midi.accessoryConnected ? kAccessoryName : kNoSource;
    const MIDISource* running = nullptr;
    int runningCount = 0;
    for (const MIDISource& source : midi.sources) {
        if (source.running) {
            running = &source;
            ++runningCount;
        }
    }
    // With two sources, both running gives "Multiple", one running gives its name, and neither
    // gives "None".
    if (runningCount > 1)
        return kMultipleSources;
    return running ? running->name : kNoSource;
}

bool StatusTableModel::canSelect(int section, int row, const MIDIState& midi) const
{
    switch (section) {
    case ArtNet:
        // Row 0 is the switch and takes no selection. Rows from 2 up need no check of the setting,
        // because numberOfRows offers them only while the node is enabled.
        return row >= 2 || (row == 1 && defaults().boolForKey(SettingsKey::NodeEnabled));
    case Sacn:
        return row == 1;
    case Midi:
        return row == 0 && (hasMIDISources(midi) || midi.accessoryConnected);
    default:
        return false;
    }
}

QString StatusTableModel::outputTimingText(RealtimeScheduling::Way way)
{
    switch (way) {
    case RealtimeScheduling::Way::ByItself:
        return LocalizedStrings::localizedString(QStringLiteral("Output timing: real-time"));
    case RealtimeScheduling::Way::ByRealtimeKit:
        return LocalizedStrings::localizedString(QStringLiteral("Output timing: real-time (RealtimeKit)"));
    case RealtimeScheduling::Way::Without:
        return LocalizedStrings::localizedString(QStringLiteral("Output timing: normal priority"));
    default:
        return {};
    }
}
