/*
 * Answers what a settings list shows and carries out what the user picks in it, with the stored
 * defaults as its source. The type set by setType() selects a setting key, a notification topic
 * and a list of values, and for three types also a switch with its own key and topic. Row queries
 * read the defaults afresh, so a change shows at the next query. choose() and setSwitchValue()
 * store first and post afterwards, so a listener reads the new value. For the universe types,
 * canSelect() and chooseUniverse() together keep input and output apart.
 */
#include "prefs/PrefsValuePicker.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "prefs/PrefsNames.h"
#include "remote/MIDISettingsKeys.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

const QString PrefsValuePicker::kAllChannels = QStringLiteral("All");
const QString PrefsValuePicker::kMirroring = QStringLiteral("Mirroring");
const QString PrefsValuePicker::kCoverFlow = QStringLiteral("CoverFlow");

namespace {
constexpr int kUniverseCount = 16;
constexpr int kMIDIChannelCount = 16;
constexpr int kDeviceIDCount = 128;
const QString kDefaultFrameRate = QStringLiteral("30");

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

// Counts up from `from`, so numbers(1, 16) ends at "16".
QStringList numbers(int from, int count)
{
    QStringList list;
    for (int value = from; value < from + count; ++value)
        list << QString::number(value);
    return list;
}

// The setting a type writes and the topic it posts.
struct Setting {
    QString key;
    std::optional<Topic<NoPayload>> topic;
};

// None gets an empty key and no topic; choose() tests the topic before it posts.
Setting settingOf(PrefsValuePicker::Type type)
{
    switch (type) {
    case PrefsValuePicker::Subnet:
        return {SettingsKey::ArtNetSubnet, NotificationName::ArtNetSubnetDidChange};
    case PrefsValuePicker::OutputUniverse:
        return {SettingsKey::ArtNetPortAddress, NotificationName::ArtNetPortAddressDidChange};
    case PrefsValuePicker::InputUniverse:
        return {SettingsKey::ArtNetInPortAddress, NotificationName::ArtNetInPortAddressDidChange};
    case PrefsValuePicker::ListenChannel:
        return {MIDISettingsKey::MListenChannel, PrefsName::MIDIListenChannelDidChange};
    case PrefsValuePicker::DeviceID:
        return {MIDISettingsKey::MSCDeviceID, PrefsName::MIDIDeviceIDDidChange};
    case PrefsValuePicker::VideoOut:
        return {PrefsName::VideoOutPref, NotificationName::VideoOutPrefDidChange};
    case PrefsValuePicker::FrameRate:
        return {SettingsKey::FPSPref, NotificationName::FPSDidChange};
    case PrefsValuePicker::None:
        break;
    }
    return {};
}

// The switch of a type: its key and topic.
Setting switchOf(PrefsValuePicker::Type type)
{
    switch (type) {
    case PrefsValuePicker::OutputUniverse:
        return {SettingsKey::NodeOutputEnabled, NotificationName::MasterNodeOutputEnabledDidChange};
    case PrefsValuePicker::InputUniverse:
        return {SettingsKey::NodeInputEnabled, NotificationName::MasterNodeInputEnabledDidChange};
    case PrefsValuePicker::VideoOut:
        return {PrefsName::VideoOutTVSafeMode, NotificationName::TVOutSafeModePrefDidChange};
    default:
        // Key and topic are set together in each case above, so an empty key tells
        // setSwitchValue() that there is no topic either.
        return {};
    }
}

bool isUniverseType(PrefsValuePicker::Type type)
{
    return type == PrefsValuePicker::OutputUniverse || type == PrefsValuePicker::InputUniverse;
}

bool showsVideoSafeMode()
{
    // With nothing stored the value is empty, which differs from "Mirroring", so the safe-mode
    // switch is shown.
    return defaults().stringForKey(PrefsName::VideoOutPref).value_or(QString()) != PrefsValuePicker::kMirroring;
}
} // namespace

QStringList PrefsValuePicker::values(Type type)
{
    switch (type) {
    case Subnet:
    case OutputUniverse:
    case InputUniverse:
        return numbers(0, kUniverseCount);
    case ListenChannel:
        // The index of a channel is its number less one, which isChecked() relies on; "All" comes
        // last so that it does not shift them.
        return numbers(1, kMIDIChannelCount) << kAllChannels;
    case DeviceID:
        return numbers(0, kDeviceIDCount);
    case VideoOut:
        return {kMirroring, kCoverFlow};
    case FrameRate:
        return {"44", "30", "25", "24", "15", "12", "10"};
    case None:
        break;
    }
    // One empty text rather than no rows: numberOfRows() gives 1 for None, and canSelect() refuses
    // it.
    return {QString()};
}

bool PrefsValuePicker::directionEnabled() const
{
    return defaults().boolForKey(switchOf(type_).key);
}

int PrefsValuePicker::numberOfSections() const
{
    // With its direction switched off, a universe type shows the switch alone.
    if (isUniverseType(type_))
        return directionEnabled() ? 2 : 1;
    if (type_ == VideoOut)
        return showsVideoSafeMode() ? 2 : 1;
    return 1;
}

bool PrefsValuePicker::isSwitchRow(int section) const
{
    // The switch comes first for a universe and last for video, so the value list is section 1 in
    // one case and section 0 in the other.
    return (isUniverseType(type_) && section == 0) || (type_ == VideoOut && section == 1);
}

int PrefsValuePicker::numberOfRows(int section) const
{
    return isSwitchRow(section) ? 1 : int(values(type_).size());
}

QString PrefsValuePicker::switchTitle() const
{
    switch (type_) {
    case OutputUniverse:
        return LocalizedStrings::localizedString(QStringLiteral("Output Enabled"));
    case InputUniverse:
        return LocalizedStrings::localizedString(QStringLiteral("Input Enabled"));
    default:
        return LocalizedStrings::localizedString(QStringLiteral("TV Title-Safe Mode"));
    }
}

bool PrefsValuePicker::switchValue() const
{
    return defaults().boolForKey(switchOf(type_).key);
}

void PrefsValuePicker::setSwitchValue(bool on)
{
    const Setting setting = switchOf(type_);
    if (setting.key.isEmpty())
        return;
    defaults().setBool(setting.key, on);
    post(*setting.topic);
}

QString PrefsValuePicker::headerTitle(int section) const
{
    if (isUniverseType(type_) && section == 1)
        return LocalizedStrings::localizedString(QStringLiteral("Choose Universe"));
    return {};
}

bool PrefsValuePicker::universeTakenByOtherDirection(int index) const
{
    // Any type but OutputUniverse is taken as the input side, so callers check isUniverseType()
    // first.
    const QString otherKey
        = type_ == OutputUniverse ? SettingsKey::ArtNetInPortAddress : SettingsKey::ArtNetPortAddress;
    const QString otherSwitch
        = type_ == OutputUniverse ? SettingsKey::NodeInputEnabled : SettingsKey::NodeOutputEnabled;
    // A disabled direction does not hold its universe, so the row stays free and chooseUniverse()
    // may move that direction.
    return defaults().boolForKey(otherSwitch) && defaults().integerForKey(otherKey) == index;
}

bool PrefsValuePicker::isChecked(int index, const QString& text) const
{
    const QString key = settingOf(type_).key;
    switch (type_) {
    case Subnet:
    case OutputUniverse:
    case InputUniverse:
    case DeviceID:
        return defaults().integerForKey(key) == index;
    case ListenChannel: {
        // Channel 0 stands for "All", as choose() stores it; otherwise a stored 5 checks index 4.
        const int channel = defaults().integerForKey(key);
        return channel == 0 ? text == kAllChannels : index + 1 == channel;
    }
    case VideoOut:
    case FrameRate: {
        const std::optional<QString> stored = defaults().stringForKey(key);
        return stored && *stored == text;
    }
    case None:
        break;
    }
    return false;
}

PrefsValuePicker::Row PrefsValuePicker::row(int section, int index) const
{
    if (isSwitchRow(section))
        return {switchTitle()};
    // value() gives an empty text for an index outside the list, where [] would not be allowed.
    const QString text = values(type_).value(index);
    Row row{text, isChecked(index, text)};
    if (isUniverseType(type_) && universeTakenByOtherDirection(index)) {
        row.inUse = true;
        const QString inUse
            = type_ == OutputUniverse ? QStringLiteral("in use by input") : QStringLiteral("in use by output");
        row.text = QStringLiteral("%1 - %2").arg(text, LocalizedStrings::localizedString(inUse));
    }
    return row;
}

bool PrefsValuePicker::canSelect(int section, int index) const
{
    if (type_ == None || isSwitchRow(section))
        return false;
    return !(isUniverseType(type_) && universeTakenByOtherDirection(index));
}

void PrefsValuePicker::chooseUniverse(int index)
{
    const QStringList universes = values(type_);
    const QString ownKey = settingOf(type_).key;
    // choose() has passed canSelect() by now, so a match with the other key means that direction
    // is off. It steps one down, or from 0 up to 1: choosing 5 moves it from 5 to 4.
    const QString otherKey
        = type_ == OutputUniverse ? SettingsKey::ArtNetInPortAddress : SettingsKey::ArtNetPortAddress;
    defaults().setString(ownKey, universes[index]);
    // The two directions never share a universe; only a disabled direction can be moved.
    if (defaults().integerForKey(otherKey) == index)
        defaults().setString(otherKey, universes[index == 0 ? 1 : index - 1]);
}

void PrefsValuePicker::choose(int section, int index)
{
    // The index is checked here against the row count, which canSelect() leaves out;
    // chooseUniverse() and the [] below depend on it.
    if (!canSelect(section, index) || index < 0 || index >= numberOfRows(section))
        return;
    const Setting setting = settingOf(type_);
    const QString text = values(type_)[index];
    if (isUniverseType(type_))
        chooseUniverse(index);
    else
        defaults().setString(setting.key, text == kAllChannels ? QStringLiteral("0") : text);
    if (setting.topic)
        post(*setting.topic);
}

void PrefsValuePicker::prepareToAppear()
{
    // Only an absent rate is filled in; without it no row of the list would be checked.
    if (type_ == FrameRate && !defaults().hasValue(SettingsKey::FPSPref))
        defaults().setString(SettingsKey::FPSPref, kDefaultFrameRate);
}
