/*
 * Builds the MIDI input settings table and keeps its command rows in step with the selected map.
 * On each appearance the command list is fetched, filled from the map's file and then kept current
 * by notification until the screen disappears. Switches store their value through enableSwitch,
 * while the device id and channel rows share one reusable picker. Learning and resetting are not
 * carried out here: both post a notification for another part of the program. Cells copy their
 * values when built, so a change shows only after reloadData.
 */
#include "prefs/RCMidiViewController.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/MIDIAccessoryClient.h"
#include "platform/midi/QNMIDIManager.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/PrefsDisclosureTableCell.h"
#include "prefs/PrefsViewSubController.h"
#include "prefs/SavedMIDIMappingsViewController.h"
#include "remote/MIDILearnRequest.h"
#include "remote/MIDIMapFile.h"
#include "remote/MIDIMapStore.h"
#include "remote/MIDIMessageText.h"
#include "remote/MIDISettingsKeys.h"
#include "remote/RemoteNotifications.h"
#include "show/InputControlMap.h"
#include "show/NotificationNames.h"
#include "widgets/InputMapLearnableCell.h"
#include "widgets/MIDIConnectionWatch.h"

#include <QFileInfo>

namespace {
// Cancel takes index 0, so the single other button of the reset alert is 1.
constexpr int kOKButtonIndex = 1;
constexpr int kMSCSection = 0;
constexpr int kVoiceSection = 1;

QString localized(const char* text)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(text));
}

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

// The learned bytes, as the map's file keeps them, for each command's code.
std::optional<QByteArray> learnedFor(const MIDIMessageMap& globals, const InputControlMap& entry)
{
    // An entry without a command type has no key to look up and counts as not learned. Otherwise
    // the key is the code in decimal text, so code 12 is looked up as "12".
    if (!entry.commandType())
        return std::nullopt;
    const auto found = globals.find(QString::number(*entry.commandType()));
    return found != globals.end() ? std::optional(found->second) : std::nullopt;
}
} // namespace

RCMidiViewController::RCMidiViewController(QObject* parent)
    : PrefsTableViewController(parent)
{
    setTitle(localized("MIDI Input"));
    auto* reset = new BarButtonItem(localized("Reset"), BarButtonItem::Style::Bordered, this);
    connect(reset, &BarButtonItem::triggered, this, [this] { resetMIDIMap(); });
    navigationItem().setRightBarButtonItem(reset);
}

RCMidiViewController::~RCMidiViewController()
{
    // Covers destruction while the screen is still showing. The observer's callback captures this
    // and must not outlive it.
    NotificationCenter::defaultCenter().removeObserver(this);
}

bool RCMidiViewController::midiAvailable() const
{
    // A function set through setMIDIAvailability replaces the check below entirely. Without one,
    // either a real source or the connected accessory is enough.
    if (midiAvailable_)
        return midiAvailable_();
    return !QNMIDIManager::sharedInstance().realSourcesOnlineOrInUse().empty()
        || MIDIAccessoryClient::sharedController().isHardwareConnected();
}

int RCMidiViewController::numberOfRows(int section) const
{
    if (section == kMSCSection)
        return 2;
    if (section == kVoiceSection)
        return 5;
    // The remaining section lists the commands. It has no rows until viewWillAppear has fetched
    // the list.
    return int(midiGlobalsMap_.commands.size());
}

QString RCMidiViewController::titleForHeader(int section) const
{
    if (section == kMSCSection)
        return localized("MIDI Show Control");
    if (section == kVoiceSection)
        return localized("MIDI Voice Control");
    return {};
}

QString RCMidiViewController::titleForFooter(int section) const
{
    return section == kMSCSection ? QStringLiteral("See manual for MSC commands") : QString();
}

TableViewCell* RCMidiViewController::cellForRow(int section, int row)
{
    const auto disclosure = [](const QString& title, const QString& value) {
        auto* cell = new PrefsDisclosureTableCell(QStringLiteral("PrefsDisclosureTableCell"));
        cell->textLabel()->setText(title);
        cell->subTextLabel()->setText(value);
        return cell;
    };
    if (section == kMSCSection) {
        if (row == 0)
            return switchCell(
                localized("Enabled"), defaults().boolForKey(MIDISettingsKey::MIDIMSCInputEnabled), [this](bool on) {
                    enableSwitch(MIDISettingsKey::MIDIMSCInputEnabled, on, kMscChoiceDidChangeNotification, true);
                });
        return disclosure(
            localized("Device ID"), QString::number(defaults().integerForKey(MIDISettingsKey::MSCDeviceID)));
    }
    if (section == kVoiceSection) {
        // A stored channel below 1 stands for all channels: 0 shows as "All", 5 as "5".
        const int channel = int(defaults().integerForKey(MIDISettingsKey::MListenChannel));
        switch (row) {
        case 0:
            return switchCell(
                localized("Enabled"), defaults().boolForKey(MIDISettingsKey::MIDIVoiceInputEnabled), [this](bool on) {
                    enableSwitch(MIDISettingsKey::MIDIVoiceInputEnabled, on, kVoiceChoiceDidChangeNotification, true);
                });
        case 1:
            return disclosure(localized("Listen Channel"), channel < 1 ? localized("All") : QString::number(channel));
        case 2:
            // Only the file name without its folder and last suffix is shown, so "Tour.v2.map"
            // would read "Tour.v2". With nothing stored, the default map's name is used.
            return disclosure(localized("Selected Map"),
                QFileInfo(defaults().stringForKey(MIDIMapStore::selectedMapKey).value_or(MIDIMapStore::defaultMapName))
                    .completeBaseName());
        case 3:
            return switchCell(localized("Match Saved Channel"),
                defaults().boolForKey(MIDISettingsKey::MIDIMapChannelDependent), [this](bool on) {
                    enableSwitch(MIDISettingsKey::MIDIMapChannelDependent, on,
                        NotificationName::MIDIMapChannelDependentChange, false);
                });
        default:
            return switchCell(localized("Flip Playback Faders"),
                defaults().boolForKey(MIDISettingsKey::MIDIPlayFadersFlip),
                [this](bool on) { enableSwitch(MIDISettingsKey::MIDIPlayFadersFlip, on, std::nullopt, true); });
        }
    }
    auto* cell = new InputMapLearnableCell;
    const InputControlMap& entry = *midiGlobalsMap_.commands[size_t(row)];
    // A command without learned data gets an empty description. Availability is read as the cell
    // is built, which is why a connection change has to reload the table.
    const auto learned = entry.commandData();
    cell->fill(entry.commandName().value_or(QString()),
        learned ? MIDIMessageText::savedDescription(*learned, false) : QString(), midiAvailable());
    cell->learnButton()->setTag(row);
    // The row number is captured by value, so the button keeps naming the position it was built
    // for. learnMIDIcommand checks it against the list as it is at the time of the tap.
    connect(cell->learnButton(), &Control::touchUpInside, this, [this, row] { learnMIDIcommand(row); });
    return cell;
}

// Stores the switch when it differs from the setting; the channel match announces every tap.
void RCMidiViewController::enableSwitch(
    const QString& key, bool on, std::optional<Topic<NoPayload>> topic, bool onlyOnChange)
{
    // The comparison comes before the write, since afterwards the two values would always match.
    // The setting is stored before the post, so an observer reading it gets the new value. With
    // onlyOnChange false, a repeated value is announced but not written again.
    const bool changed = defaults().boolForKey(key) != on;
    if (changed)
        defaults().setBool(key, on);
    if (topic && (changed || !onlyOnChange))
        NotificationCenter::defaultCenter().post(*topic);
}

bool RCMidiViewController::canSelectRow(int section, int row) const
{
    // These rows must match the branches of didSelectRow: device id, listen channel and selected
    // map.
    return (section == kMSCSection && row == 1) || (section == kVoiceSection && (row == 1 || row == 2));
}

void RCMidiViewController::didSelectRow(int section, int row)
{
    if (section == kMSCSection && row == 1)
        pushPicker(localized("Device ID"), PrefsValuePicker::DeviceID);
    else if (section == kVoiceSection && row == 1)
        pushPicker(localized("Listen Channel"), PrefsValuePicker::ListenChannel);
    else if (section == kVoiceSection && row == 2) {
        auto maps = std::make_shared<SavedMIDIMappingsViewController>();
        maps->setTitle(localized("Selected Map"));
        maps->setContentSizeForViewInPopover(contentSizeForViewInPopover());
        if (NavigationController* navigation = navigationController())
            navigation->pushViewController(maps, true);
    }
}

void RCMidiViewController::pushPicker(const QString& title, int type)
{
    // The picker is created on first use and kept for both settings. Title and type are set before
    // the push because the picker prepares its values when it appears.
    if (!picker_)
        picker_ = std::make_shared<PrefsViewSubController>();
    picker_->setTitle(title);
    picker_->setControllerType(PrefsValuePicker::Type(type));
    picker_->setContentSizeForViewInPopover(contentSizeForViewInPopover());
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(picker_, true);
}

void RCMidiViewController::viewWillAppear(bool animated)
{
    // The list must be in place before updateGlobalMIDIData, which only fills existing entries and
    // adds none.
    midiGlobalsMap_ = MIDICommandEntries::masterMIDICommandList();
    updateGlobalMIDIData();
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(
        MIDIMapStore::reloadGlobalMapTableNotification, nullptr,
        [this](const std::shared_ptr<MIDIMessageMap>& globals) { reloadGlobalMIDIData(globals); }, this);
    // Both callbacks only rebuild the cells, which then ask midiAvailable again.
    MIDIConnectionWatch::start(
        this, [this] { reloadData(); }, [this] { reloadData(); });
    PrefsTableViewController::viewWillAppear(animated);
}

void RCMidiViewController::viewWillDisappear(bool animated)
{
    // Pairs with the registration in viewWillAppear. Without it, coming back to this screen would
    // add a second observer and each map change would be handled twice.
    NotificationCenter::defaultCenter().removeObserver(this);
    PrefsTableViewController::viewWillDisappear(animated);
}

// A named map whose file is gone gives way to the default map; an unreadable file leaves the
// rows without learned messages.
void RCMidiViewController::updateGlobalMIDIData()
{
    const QString selected
        = defaults().stringForKey(MIDIMapStore::selectedMapKey).value_or(MIDIMapStore::defaultMapName);
    std::optional<QString> path = selected == MIDIMapStore::defaultMapName
        ? std::optional(MIDIMapStore::defaultMapPath())
        : MIDIMapStore::customMapPath(selected);
    std::optional<MIDIMapFile::Contents> contents;
    if (path && QFileInfo::exists(*path)) {
        contents = MIDIMapFile::read(*path);
        if (!contents) {
            reloadData();
            return;
        }
    } else if (selected != MIDIMapStore::defaultMapName) {
        // If "Tour" is selected but its file is missing, the default name is stored first, so
        // observers of the notification below already find it in the settings. When the default
        // map itself has no file, neither branch runs and the entries stay as they are.
        defaults().setString(MIDIMapStore::selectedMapKey, MIDIMapStore::defaultMapName);
        contents = MIDIMapFile::read(MIDIMapStore::defaultMapPath());
        NotificationCenter::defaultCenter().post(MIDIMapStore::kSelectedMapDidChangeNotification);
    }
    if (contents) {
        // Only commands found in the file are written. The others keep the data they already hold,
        // unlike in reloadGlobalMIDIData.
        for (const auto& entry : midiGlobalsMap_.commands)
            if (const auto learned = learnedFor(*contents->maps.globals, *entry))
                entry->setCommandData(learned);
    }
    reloadData();
}

void RCMidiViewController::reloadGlobalMIDIData(const std::shared_ptr<MIDIMessageMap>& globals)
{
    // Here a command missing from the map is given an empty value, so mappings that were removed
    // disappear from the rows. A null map leaves the entries untouched and only redraws.
    if (globals) {
        for (const auto& entry : midiGlobalsMap_.commands)
            entry->setCommandData(learnedFor(*globals, *entry));
    }
    reloadData();
}

// Learning goes through the controller: it opens the learn sheet over this screen.
void RCMidiViewController::learnMIDIcommand(int row)
{
    // The check must precede the cast, as -1 would become a huge index.
    if (row < 0 || row >= int(midiGlobalsMap_.commands.size()))
        return;
    // Shared ownership keeps the entry alive during learning, even if the next appearance replaces
    // the list.
    controlMapInLearn_ = midiGlobalsMap_.commands[size_t(row)];
    NotificationCenter::defaultCenter().post(
        NotificationName::GlobalMIDILearnDidEnable, MIDILearnRequest{.control = view(), .item = controlMapInLearn_});
}

void RCMidiViewController::resetMIDIMap()
{
    auto alert = AlertView::create(localized("Confirm Reset"),
        localized("This will select the \"Default\" map and reset all of it's MIDI mappings"), this,
        LocalizedStrings::localizedString(ButtonTitle::kCancel), {LocalizedStrings::localizedString(ButtonTitle::kOK)});
    // The tag is set before the alert is shown, because the click handler uses it to recognise
    // this alert. Nothing is reset until OK is pressed.
    alert->setTag(kResetAlertTag);
    alert->show();
}

void RCMidiViewController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    // Cancel, or an alert with another tag, does nothing. OK only posts the request, with the
    // table view as its payload.
    if (alert && alert->tag() == kResetAlertTag && buttonIndex == kOKButtonIndex)
        NotificationCenter::defaultCenter().post(NotificationName::MIDIMapNeedsReset, tableView());
}
