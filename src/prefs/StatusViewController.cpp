/*
 * Shows the state of the network, Art-Net, sACN and MIDI in a table and leads to the screens that
 * change it. The model decides row counts, texts and what can be selected, while this controller
 * builds the cells, stores the switches and pushes detail screens. Outside code hands in
 * connection, address, nodes and notices through the setters. A banner over the table is rebuilt
 * on appearing and on changes, and removed when the screen disappears. Detail screens are created
 * on first use and dropped once this screen has appeared again.
 */
#include "prefs/StatusViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/MIDIAccessoryClient.h"
#include "platform/midi/MIDINetworkSession.h"
#include "platform/midi/QNMIDIManager.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/LightProtocolSourcesTableViewController.h"
#include "prefs/MIDISourcesTableViewController.h"
#include "prefs/PrefsNames.h"
#include "prefs/PrefsValuePicker.h"
#include "prefs/PrefsViewSubController.h"
#include "prefs/StatusEnabledTableCell.h"
#include "prefs/StatusTextTableCell.h"
#include "prefs/sACNOutputOptionsTableViewController.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/PrefsSwitch.h"

#include <QSysInfo>

namespace {
const QColor kCellBackground = QColor::fromRgbF(0.8039f, 0.8039f, 0.82703f);
const QString kDisabled = QStringLiteral("Disabled");
constexpr int kBannerButtonWidth = 226;

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

QString localized(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}

// Takes a snapshot: names and running flags are copied, so the result does not follow later
// changes in the MIDI manager.
StatusTableModel::MIDIState midiManagerState()
{
    StatusTableModel::MIDIState state;
    for (const auto& source : QNMIDIManager::sharedInstance().realSourcesOnlineOrInUse())
        state.sources.push_back({source->name(), source->ioIsRunning()});
    state.accessoryConnected = MIDIAccessoryClient::sharedController().isHardwareConnected();
    return state;
}

// An absent value and a stored empty one both show as "-".
QString textOrDash(const QString& key)
{
    const QString text = defaults().stringForKey(key).value_or(QString());
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// A setting flipped by a status switch: stored and announced only when it changes.
void storeSwitch(const QString& key, bool on, Topic<NoPayload> topic)
{
    if (defaults().boolForKey(key) == on)
        return;
    // Stored before the post, so an observer that reads the setting finds the new value.
    defaults().setBool(key, on);
    NotificationCenter::defaultCenter().post(topic);
}
} // namespace

StatusViewController::StatusViewController(QObject* parent)
    : PrefsTableViewController(parent)
    , midiStateSource_(midiManagerState)
{
    setTitle(QStringLiteral("Status"));
    setContentSizeForViewInPopover(kPopoverSize);
}

StatusViewController::~StatusViewController() = default;

// True only at the top of the navigation stack; false without a navigation controller or with a
// detail screen above.
bool StatusViewController::isVisibleScreen() const
{
    NavigationController* navigation = navigationController();
    return navigation && navigation->topViewController() == this;
}

void StatusViewController::rebuildBanner()
{
    const QString warning = model_.bannerText();
    // One text is shown at a time: a model warning hides both notices, and a save notice hides an
    // output notice. The hidden ones stay stored and return once the text above them is cleared.
    const QString notice = saveNotice_.isEmpty() ? outputNotice_ : saveNotice_;
    const QString text = warning.isEmpty() ? notice : warning;
    bannerText_ = text;
    if (text.isEmpty()) {
        tableView()->setTableHeaderView(nullptr);
        return;
    }
    const int width = tableView()->width();
    auto* banner = new View(QRect(0, 0, width, kBannerHeight));
    // Centred: in a table 320 wide the button starts at 160 - 113 = 47 and leaves 47 on the right.
    auto* button = new Button(QRect(width / 2 - kBannerButtonWidth / 2, 10, kBannerButtonWidth, 36), banner);
    // The button serves as a drawn label, so it must not react to touches.
    button->setUserInteractionEnabled(false);
    button->setBackgroundImage(Image::named(QStringLiteral("sunk_warning_red.png")));
    button->setTitleColor(Qt::white);
    button->setTitleShadowColor(Qt::black);
    button->setTitleShadowOffset(QPointF(0, -1));
    button->setTitleFont(Fonts::boldSystem(14));
    button->setTitle(text);
    tableView()->setTableHeaderView(banner);
}

void StatusViewController::setOutputNotice(const QString& notice)
{
    outputNotice_ = notice;
    // Before the view is loaded the notice is just kept; viewWillAppear builds the banner from it
    // later.
    if (isViewLoaded())
        rebuildBanner();
}

void StatusViewController::setSaveNotice(const QString& notice)
{
    saveNotice_ = notice;
    if (isViewLoaded())
        rebuildBanner();
}

void StatusViewController::update()
{
    // With a detail screen on top the banner is left alone, because viewDidDisappear has removed
    // it and viewWillAppear will build it again.
    if (isVisibleScreen())
        rebuildBanner();
    reloadData();
    NavigationController* navigation = navigationController();
    // What follows concerns the MIDI source list, and only while that list is the screen on top.
    if (!navigation || !midiSourcesViewController_
        || navigation->topViewController() != midiSourcesViewController_.get())
        return;
    midiSourcesViewController_->reloadConnectedInterfaces();
    const StatusTableModel::MIDIState midi = midiStateSource_();
    // With neither a source nor the accessory left there is nothing to choose, so the user is
    // taken back to the root screen.
    if (!StatusTableModel::hasMIDISources(midi) && !midi.accessoryConnected)
        navigation->popToRootViewController(true);
}

void StatusViewController::setIsConnected(bool connected)
{
    // Set before the banner and the reload, since both the warning text and the number of network
    // rows depend on it.
    model_.setIsConnected(connected);
    if (isVisibleScreen())
        rebuildBanner();
    reloadData();
}

void StatusViewController::setIpAddress(const QString& address)
{
    // Stores without redrawing; the new address appears at the next reload of the table.
    ipAddress_ = address;
}

void StatusViewController::updateUI()
{
    rebuildBanner();
    reloadData();
}

void StatusViewController::setArtnetNodes(const std::vector<std::shared_ptr<ArtNetNodeEntry>>& nodes)
{
    model_.nodes().setInterfaces(nodes);
    // An open node list gets the new nodes too, otherwise it would keep those it was given when it
    // was pushed.
    if (lightNodeSourcesViewController_)
        lightNodeSourcesViewController_->setInterfaces(nodes);
    reloadData();
}

QString StatusViewController::titleForHeader(int section) const
{
    switch (section) {
    case StatusTableModel::Network:
        return localized("Network");
    case StatusTableModel::ArtNet:
        return localized("Art-Net");
    case StatusTableModel::Sacn:
        return QStringLiteral("sACN");
    default:
        return QStringLiteral("MIDI");
    }
}

QString StatusViewController::titleForFooter(int section) const
{
    return section == StatusTableModel::Network ? StatusTableModel::outputTimingText(RealtimeScheduling::way())
                                                : QString();
}

TableViewCell* StatusViewController::cellForRow(int section, int row)
{
    // The switch comes first in the Art-Net and sACN sections but second in MIDI, where the
    // interface row leads. The other rows are text rows.
    const bool switchRow = (section == StatusTableModel::ArtNet && row == 0)
        || (section == StatusTableModel::Sacn && row == 0) || (section == StatusTableModel::Midi && row == 1);
    return switchRow ? this->switchRow(section) : textRow(section, row);
}

TableViewCell* StatusViewController::switchRow(int section)
{
    auto* cell = new StatusEnabledTableCell(QStringLiteral("StatusEnableCell"));
    cell->setBackgroundColor(kCellBackground);
    cell->setAccessoryType(TableViewCell::AccessoryType::None);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    PrefsSwitch* control = cell->enabledSwitch();
    // Chosen per section below and copied into the connection, so it stays valid after this method
    // returns.
    std::function<void(bool)> action;
    if (section == StatusTableModel::ArtNet) {
        cell->mainTextLabel()->setText(localized("Enabled"));
        control->setOn(defaults().boolForKey(SettingsKey::NodeEnabled));
        action
            = [](bool on) { storeSwitch(SettingsKey::NodeEnabled, on, NotificationName::MasterNodeEnabledDidChange); };
    } else if (section == StatusTableModel::Sacn) {
        cell->mainTextLabel()->setText(localized("Enabled"));
        control->setOn(defaults().boolForKey(SettingsKey::sACNEnabled));
        action = [](bool on) { storeSwitch(SettingsKey::sACNEnabled, on, NotificationName::sACNEnabledDidChange); };
    } else {
        cell->mainTextLabel()->setText(localized("MIDI Network"));
        control->setOn(defaults().boolForKey(QNMIDIManager::networkEnabledKey));
        action = [this](bool on) { enableMIDINetwork(on); };
    }
    // Connected after setOn, so giving the switch its initial state cannot run the action. The
    // control is also the context object, which ends the connection when the row is destroyed.
    connect(control, &Control::valueChanged, control, [control, action] { action(control->isOn()); });
    return cell;
}

TableViewCell* StatusViewController::textRow(int section, int row)
{
    auto* cell = new StatusTextTableCell(QStringLiteral("StatusTextTableCell"));
    cell->setBackgroundColor(kCellBackground);
    cell->setAccessoryType(TableViewCell::AccessoryType::None);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // The base size; the network and MIDI rows replace it with their own to fit longer texts.
    cell->subTextLabel()->setFont(Fonts::boldSystem(20));
    if (section == StatusTableModel::Network)
        fillNetworkRow(row, cell);
    else if (section == StatusTableModel::ArtNet)
        fillArtNetRow(row, cell);
    else if (section == StatusTableModel::Sacn) {
        cell->mainTextLabel()->setText(localized("Output Universe"));
        cell->subTextLabel()->setText(model_.sacnUniverseText());
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    } else
        fillMIDIRow(cell);
    return cell;
}

void StatusViewController::fillNetworkRow(int row, StatusTextTableCell* cell)
{
    const struct {
        const char* label;
        double fontSize;
    } rows[] = {{"Connection:", 20}, {"IP Address:", 17}, {"Subnet Mask:", 17}, {"MAC Address:", 16}};
    // The row indexes the table directly and must be 0 to 3, which matches the four rows the model
    // reports when connected.
    cell->mainTextLabel()->setText(localized(rows[row].label));
    cell->subTextLabel()->setFont(Fonts::boldSystem(rows[row].fontSize));
    switch (row) {
    case 0:
        cell->statusImageView()->setImage(
            Image::named(model_.isConnected() ? QStringLiteral("success_24.png") : QStringLiteral("disabled_24.png")));
        break;
    case 1:
        cell->subTextLabel()->setText(ipAddress_);
        break;
    case 2:
        cell->subTextLabel()->setText(textOrDash(SettingsKey::NetworkSubnetMask));
        break;
    default:
        cell->subTextLabel()->setText(textOrDash(SettingsKey::WiFiMACAddress));
        break;
    }
}

void StatusViewController::fillArtNetRow(int row, StatusTextTableCell* cell)
{
    cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    // A disabled direction shows "Disabled" in place of its stored universe, which stays in the
    // settings.
    auto universeText = [](const QString& enabledKey, const QString& key) {
        return defaults().boolForKey(enabledKey) ? defaults().stringForKey(key).value_or(QString()) : kDisabled;
    };
    switch (row) {
    case 1:
        cell->mainTextLabel()->setText(QStringLiteral("Node"));
        cell->subTextLabel()->setText(model_.targetNodeText());
        // The same test as in the model's canSelect, so a row that refuses touches shows no arrow
        // either.
        if (!defaults().boolForKey(SettingsKey::NodeEnabled)) {
            cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
            cell->setAccessoryType(TableViewCell::AccessoryType::None);
        }
        break;
    case 2:
        cell->mainTextLabel()->setText(localized("Subnet:"));
        cell->subTextLabel()->setText(defaults().stringForKey(SettingsKey::ArtNetSubnet).value_or(QString()));
        break;
    case 3:
        cell->mainTextLabel()->setText(localized("Input Universe"));
        cell->subTextLabel()->setText(universeText(SettingsKey::NodeInputEnabled, SettingsKey::ArtNetInPortAddress));
        break;
    default:
        cell->mainTextLabel()->setText(localized("Output Universe"));
        cell->subTextLabel()->setText(universeText(SettingsKey::NodeOutputEnabled, SettingsKey::ArtNetPortAddress));
        break;
    }
}

void StatusViewController::fillMIDIRow(StatusTextTableCell* cell)
{
    const StatusTableModel::MIDIState midi = midiStateSource_();
    cell->mainTextLabel()->setText(localized("Interface"));
    cell->subTextLabel()->setFont(Fonts::boldSystem(16));
    cell->subTextLabel()->setText(StatusTableModel::midiInterfaceText(midi));
    // The arrow promises a list, so it depends on real sources; an accessory alone gives the row a
    // name but no arrow.
    if (StatusTableModel::hasMIDISources(midi)) {
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    }
}

bool StatusViewController::canSelectRow(int section, int row) const
{
    return model_.canSelect(section, row, midiStateSource_());
}

void StatusViewController::push(const std::shared_ptr<ViewController>& screen)
{
    // The pushed screen takes over this screen's size, so the popover does not change size on the
    // way in.
    screen->setContentSizeForViewInPopover(contentSizeForViewInPopover());
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void StatusViewController::openPicker(int type, const QString& title)
{
    // One controller serves all three pickers, so its title and type are set on each opening,
    // before it is pushed.
    if (!viewSubController_)
        viewSubController_ = std::make_shared<PrefsViewSubController>();
    viewSubController_->setTitle(LocalizedStrings::localizedString(title));
    viewSubController_->setControllerType(PrefsValuePicker::Type(type));
    push(viewSubController_);
}

void StatusViewController::didSelectRow(int section, int row)
{
    if (section == StatusTableModel::ArtNet && row == 1) {
        if (!lightNodeSourcesViewController_) {
            lightNodeSourcesViewController_ = std::make_shared<LightProtocolSourcesTableViewController>();
            lightNodeSourcesViewController_->setTitle(QStringLiteral("Art-Net"));
        }
        // The list may not have been handed in yet. If it has, the new screen starts with it, and
        // later changes reach it through setArtnetNodes.
        if (model_.nodes().interfaces())
            lightNodeSourcesViewController_->setInterfaces(*model_.nodes().interfaces());
        push(lightNodeSourcesViewController_);
    } else if (section == StatusTableModel::ArtNet) {
        const struct {
            PrefsValuePicker::Type type;
            const char* title;
        } pickers[] = {{PrefsValuePicker::Subnet, "Choose Subnet"}, {PrefsValuePicker::InputUniverse, "Input Universe"},
            {PrefsValuePicker::OutputUniverse, "Output Universe"}};
        // Rows 2 to 4 map to entries 0 to 2: row 3 opens entry 1, the input universe. Row 0 would
        // index below the table, and canSelectRow keeps it out because it is the switch.
        openPicker(pickers[row - 2].type, QString::fromLatin1(pickers[row - 2].title));
    } else if (section == StatusTableModel::Sacn) {
        if (!sACNOutputOptionsViewController_)
            sACNOutputOptionsViewController_ = std::make_shared<sACNOutputOptionsTableViewController>();
        // Without sources the MIDI row opens nothing, even when the accessory makes it selectable.
        push(sACNOutputOptionsViewController_);
    } else if (section == StatusTableModel::Midi && StatusTableModel::hasMIDISources(midiStateSource_())) {
        if (!midiSourcesViewController_) {
            midiSourcesViewController_ = std::make_shared<MIDISourcesTableViewController>();
            midiSourcesViewController_->setTitle(QStringLiteral("MIDI Interfaces"));
        }
        push(midiSourcesViewController_);
    }
}

// Keeps three things in step: the stored flag, the network session and the session's entry in the
// saved source list. The session is set on each call, even when the flag already had the requested
// value.
void StatusViewController::enableMIDINetwork(bool on)
{
    if (defaults().boolForKey(QNMIDIManager::networkEnabledKey) != on)
        defaults().setBool(QNMIDIManager::networkEnabledKey, on);
    const bool enabled = defaults().boolForKey(QNMIDIManager::networkEnabledKey);
    // The session goes by the machine's name among the sources.
    const QString sessionName = QSysInfo::machineHostName();
    QVariantList sources = defaults().arrayForKey(PrefsName::MidiSources).value_or(QVariantList());
    const bool listed = sources.contains(sessionName);
    MIDINetworkSession& session = MIDINetworkSession::defaultSession();
    if (enabled) {
        // Added only if missing, so repeated enabling does not pile up duplicates; removeAll below
        // clears any that exist.
        if (!listed)
            sources.append(sessionName);
        session.setEnabled(true);
        session.setConnectionPolicy(MIDINetworkSession::ConnectionPolicy::Anyone);
    } else {
        sources.removeAll(sessionName);
        session.setEnabled(false);
    }
    // The list has changed exactly when the two differ: enabled but not listed means the name was
    // appended, disabled but listed means it was removed. In the other two cases nothing is
    // written.
    if (enabled != listed)
        defaults().setObject(PrefsName::MidiSources, sources);
}

void StatusViewController::viewWillAppear(bool)
{
    // Brings back the banner that viewDidDisappear took down and shows settings changed on a
    // detail screen.
    updateUI();
}

void StatusViewController::viewDidAppear(bool)
{
    // Each visit to a detail screen starts from a fresh one.
    viewSubController_.reset();
    // Once these are empty, setArtnetNodes and update skip the screens that have been left.
    lightNodeSourcesViewController_.reset();
    sACNOutputOptionsViewController_.reset();
    midiSourcesViewController_.reset();
}

void StatusViewController::viewDidDisappear(bool animated)
{
    PrefsTableViewController::viewDidDisappear(animated);
    // Cleared together with the header, so the recorded text matches what is on screen.
    bannerText_.clear();
    tableView()->setTableHeaderView(nullptr);
}
