/*
 * Runs the main settings table: it builds the rows from stored defaults, writes changes back and
 * opens the deeper screens. Sections and rows are known by number, so numberOfRows(),
 * cellForRow(), canSelectRow() and didSelectRow() must agree with one another. Switches store
 * through switchAction(), while the two text fields store only when textFieldShouldReturn() passes
 * their text through PrefsValidation. Pointers to the fields, slider and hold label are kept as
 * the rows are built, so that the slider, the fade field and the time picker can update what is
 * shown. Coming back to the screen reloads the table.
 */
#include "prefs/PrefsViewController.h"

#include "core/FullscreenPasscode.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordStore.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Slider.h"
#include "prefs/PasscodeViewController.h"
#include "prefs/PrefsDisclosureTableCell.h"
#include "prefs/PrefsNames.h"
#include "prefs/PrefsTableCell.h"
#include "prefs/PrefsValidation.h"
#include "prefs/PrefsValuePicker.h"
#include "prefs/PrefsViewSubController.h"
#include "prefs/RCMidiViewController.h"
#include "prefs/RCoscViewController.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/SettingsKeys.h"
#include "widgets/SliderDisplayCell.h"
#include "widgets/TimeDisplayCell.h"
#include "widgets/TimePickerViewController.h"

#include <QApplication>

namespace {
const QString kDefaultNodeName = QStringLiteral("Ostrella");
const QString kDefaultFrameRate = QStringLiteral("30");
const QString kFadeTimeKey = QString::fromLatin1(QTXOstrellaCueStackItem::kDefaultFadeInTimeKey);
const QString kHoldTimeKey = QString::fromLatin1(QTXOstrellaCueStackItem::kDefaultCueHoldTimeKey);
const QString kPasscodeService = QStringLiteral("Ostrella");
const QString kPasscodeAccount = QStringLiteral("FSPassword");
const QColor kPasscodeColour = QColor::fromRgbF(0.35f, 0.38f, 0.6f);
const QColor kFieldBlue(56, 84, 135);
const QString kDecimalPoint = QStringLiteral(".");
const QString kDecimalComma = QStringLiteral(",");

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

QString localized(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}

// The unit can stay in the field while it is edited: fadeSeconds() stops reading at the "s".
QString fadeText(float seconds)
{
    return QString::asprintf("%.1fs", double(seconds));
}

// A switch of the settings table: stored and followed up only when it changes.
std::function<void(bool)> switchAction(const QString& key, std::function<void()> followUp)
{
    // The closure outlives this call, so it owns copies of the key and the follow-up. The setting
    // is stored before the follow-up runs, so whoever is told of the change reads the new value.
    return [key, followUp = std::move(followUp)](bool on) {
        if (defaults().boolForKey(key) == on)
            return;
        defaults().setBool(key, on);
        if (followUp)
            followUp();
    };
}

std::function<void()> posting(Topic<NoPayload> topic)
{
    return [topic] { NotificationCenter::defaultCenter().post(topic); };
}

bool hasPasscode()
{
    return !PasswordStore::standard().password(kPasscodeService, kPasscodeAccount).value_or(QString()).isEmpty();
}
} // namespace

PrefsViewController::PrefsViewController(QObject* parent)
    : PrefsTableViewController(parent)
{
    setTitle(QStringLiteral("PrefsViewController"));
}

PrefsViewController::~PrefsViewController() = default;

int PrefsViewController::numberOfRows(int section) const
{
    // The 0 holds the place of section 3, whose count is worked out below. The 6 must match the
    // frame-rate row plus the five switches in outputCell().
    static constexpr int kRows[] = {1, 6, 4, 0, 2};
    // The passcode row exists only while the lock is on, which is why the lock switch reloads the
    // table.
    if (section == 3)
        return defaults().boolForKey(SettingsKey::FSUsePassword) ? 2 : 1;
    return kRows[section];
}

QString PrefsViewController::titleForHeader(int section) const
{
    switch (section) {
    case 0:
        return localized("General");
    case 2:
        return localized("Playback Defaults");
    case 3:
        return localized("Fullscreen Lock");
    case 4:
        return localized("Remote Control");
    default:
        return {};
    }
}

TableViewCell* PrefsViewController::cellForRow(int section, int row)
{
    switch (section) {
    case 0:
        return nodeNameCell();
    case 1:
        return outputCell(row);
    case 2:
        return playbackCell(row);
    case 3:
        return lockCell(row);
    default:
        return remoteCell(row);
    }
}

TableViewCell* PrefsViewController::nodeNameCell()
{
    // The default must be stored first, since the text below is read by dereferencing the optional
    // without a test.
    if (!defaults().stringForKey(SettingsKey::ArtNetNodeName))
        defaults().setString(SettingsKey::ArtNetNodeName, kDefaultNodeName);
    auto* cell = new PrefsTableCell(QStringLiteral("PrefsTableCell"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->textLabel()->setText(localized("Node Name"));
    textField_ = new TextField(QRect(130, 10, 162, 24), cell);
    textField_->setTextColor(kFieldBlue);
    textField_->setFont(Fonts::system(18));
    textField_->setAlignment(Qt::AlignRight);
    textField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    textField_->setText(*defaults().stringForKey(SettingsKey::ArtNetNodeName));
    textField_->setDelegate(this);
    return cell;
}

TableViewCell* PrefsViewController::outputCell(int row)
{
    if (row == 0) {
        // The same repair as PrefsValuePicker::prepareToAppear(), so a rate is stored even if the
        // list is never opened.
        if (!defaults().hasValue(SettingsKey::FPSPref))
            defaults().setString(SettingsKey::FPSPref, kDefaultFrameRate);
        auto* cell = new PrefsDisclosureTableCell(QStringLiteral("PrefsDisclosureTableCell"));
        cell->textLabel()->setText(localized("Output FPS"));
        cell->subTextLabel()->setText(defaults().stringForKey(SettingsKey::FPSPref).value_or(kDefaultFrameRate));
        return cell;
    }
    const struct {
        const char* title;
        QString key;
        std::function<void()> followUp;
    } switches[] = {
        // The output follows the setting itself; a posted output change would end a fade.
        {"Output Full Universe", SettingsKey::SendFullUniverse, nullptr},
        {"Low Power Mode", SettingsKey::PowerSavingEnabled, posting(NotificationName::PowerSavingChoiceDidChange)},
        // The idle timer is the screen saver's, which this console leaves to the desktop.
        {"Ignore Sleep Timer", SettingsKey::DisableIdleTimer, nullptr},
        {"Display DMX Values", SettingsKey::DisplayRawDMXValues, posting(NotificationName::DMXValueDisplayChange)},
        {"Auto-patch New Tracks", SettingsKey::NewTrackAutoPatch, posting(PrefsName::NewTrackAutoPatchDidChange)},
    };
    // Row 0 is the frame rate, so row 1 takes entry 0 and row 5 takes entry 4; a row past that
    // would read outside the array.
    const auto& entry = switches[row - 1];
    return switchCell(
        localized(entry.title), defaults().boolForKey(entry.key), switchAction(entry.key, entry.followUp));
}

TableViewCell* PrefsViewController::playbackCell(int row)
{
    if (row == 0) {
        auto* cell = new SliderDisplayCell(
            QRect(QPoint(), PrefsTableCell::kDefaultSize), SliderDisplayCell::reuseIdentifierName);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->nameLabel()->setText(localized("Fade Time"));
        cell->nameLabel()->setFont(Fonts::boldSystem(14));
        auto* slider = new Slider(QRect(0, 0, 148, 7));
        slider->setMaximumValue(kSliderMaximum);
        slider->setContinuous(true);
        slider->setValue(defaults().floatForKey(kFadeTimeKey));
        // Connected after setValue(), so showing the stored time does not write it back.
        connect(slider, &Control::valueChanged, this, [this, slider] { setTransitionDurationIn(slider->value()); });
        cell->setView(slider);
        sliderCtl_ = slider;
        // Slider and field show one setting: setTransitionDurationIn() uses this pointer to update
        // the field, and commitFadeTime() uses sliderCtl_ for the other way.
        valueLabelField_ = cell->valueLabelField();
        valueLabelField_->setText(fadeText(defaults().floatForKey(kFadeTimeKey)));
        valueLabelField_->setDelegate(this);
        return cell;
    }
    if (row == 1) {
        auto* cell
            = new TimeDisplayCell(QRect(QPoint(), PrefsTableCell::kDefaultSize), TimeDisplayCell::reuseIdentifierName);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        cell->nameLabel()->setText(localized("Hold Time"));
        cell->nameLabel()->setFont(Fonts::boldSystem(14));
        // Kept for the time picker, whose callback rewrites this text as the hold time changes.
        holdValueLabel_ = cell->valueLabel();
        holdValueLabel_->setText(PrefsValidation::timecodeStringFromTotalSeconds(defaults().floatForKey(kHoldTimeKey)));
        return cell;
    }
    if (row == 2)
        return switchCell(localized("Stacks Live Selection"),
            defaults().boolForKey(SettingsKey::OutputOnStackCueChange),
            switchAction(SettingsKey::OutputOnStackCueChange, nullptr));
    return switchCell(localized("Controls Auto-Update"), defaults().boolForKey(SettingsKey::UpdateOnStackCueChange),
        switchAction(SettingsKey::UpdateOnStackCueChange, nullptr));
}

TableViewCell* PrefsViewController::lockCell(int row)
{
    if (row == 0)
        return switchCell(
            localized("Lock Enabled"), defaults().boolForKey(SettingsKey::FSUsePassword), [this](bool on) {
                // The inner action is built and run at once, to get its test for an unchanged
                // value. Turning the lock off also asks the store to remove the passcode.
                switchAction(SettingsKey::FSUsePassword, [on] {
                    if (!on)
                        PasswordStore::standard().removePassword(kPasscodeService, kPasscodeAccount);
                })(on);
                // After the store, because numberOfRows() reads the flag: the passcode row comes
                // or goes with this reload.
                reloadData();
            });
    auto* cell = new PrefsDisclosureTableCell(QStringLiteral("PrefsDisclosureTableCell2"));
    cell->textLabel()->setText(localized("Set Passcode"));
    const bool set = hasPasscode();
    cell->subTextLabel()->setTextColor(kPasscodeColour);
    cell->subTextLabel()->setFont(set ? Fonts::boldSystem(24) : Fonts::system(18));
    // The dots are a fixed text: they show that a passcode exists and nothing of its content.
    cell->subTextLabel()->setText(set ? QStringLiteral("••••") : QStringLiteral("None"));
    return cell;
}

TableViewCell* PrefsViewController::remoteCell(int row)
{
    auto* cell = new TableViewCell(QRect(QPoint(), PrefsTableCell::kDefaultSize), QStringLiteral("SSimpleTableCell"));
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    cell->textLabel()->setFont(Fonts::boldSystem(15));
    cell->textLabel()->setText(localized(row == 0 ? "MIDI Input" : "OSC Input"));
    return cell;
}

bool PrefsViewController::canSelectRow(int section, int row) const
{
    // Broader than the rows that open something: the fade slider and the switches from section 2
    // on pass too, and didSelectRow() simply has no branch for them. In section 1 only the frame
    // rate is selectable.
    return section >= 2 || (section == 1 && row == 0);
}

void PrefsViewController::didSelectRow(int section, int row)
{
    endEditing();
    if (section == 1 && row == 0) {
        if (!viewSubController_)
            viewSubController_ = std::make_shared<PrefsViewSubController>();
        // The controller is made once and used again, so title, type and size are set on each
        // visit.
        viewSubController_->setTitle(localized("Choose FPS"));
        viewSubController_->setControllerType(PrefsValuePicker::FrameRate);
        viewSubController_->setContentSizeForViewInPopover(contentSizeForViewInPopover());
        if (NavigationController* navigation = navigationController())
            navigation->pushViewController(viewSubController_, true);
    } else if (section == 4 && row == 0) {
        auto midi = std::make_shared<RCMidiViewController>();
        midi->setContentSizeForViewInPopover(contentSizeForViewInPopover());
        if (NavigationController* navigation = navigationController())
            navigation->pushViewController(midi, true);
    } else if (section == 4 && row == 1) {
        auto osc = std::make_shared<RCoscViewController>();
        osc->setTitle(QStringLiteral("OSC Input"));
        osc->setContentSizeForViewInPopover(contentSizeForViewInPopover());
        if (NavigationController* navigation = navigationController())
            navigation->pushViewController(osc, true);
    } else if (section == 2 && row == 1) {
        showHoldTimePicker();
    } else if (section == 3 && row == 1) {
        showPasscodeScreen();
    }
}

void PrefsViewController::showPasscodeScreen()
{
    // Checked before the title changes: with nothing to push, viewWillAppear() would not come to
    // turn "Cancel" back into "Settings".
    NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // The callback holds a plain `this`, so it may only run while this screen exists.
    auto screen = std::make_shared<PasscodeViewController>(
        [this](const QString& passcode) { passcodeDidSuccessfullyEnter(passcode); });
    screen->setTitle(localized("Fullscreen Lock"));
    screen->setContentSizeForViewInPopover(contentSizeForViewInPopover());
    // The bar's back button is titled after this screen; the title comes back on return.
    setTitle(QStringLiteral("Cancel"));
    navigation->pushViewController(screen, true);
}

// A passcode the store refused is said so, not shown as set.
void PrefsViewController::passcodeDidSuccessfullyEnter(const QString& passcode)
{
    if (!FullscreenPasscode(PasswordStore::standard()).store(passcode))
        AlertView::create(localized("Passcode Not Saved"), localized("The passcode could not be stored."), nullptr,
            LocalizedStrings::localizedString(ButtonTitle::kOK))
            ->show();
    // The keypad is left in both cases. The reload then asks the store through hasPasscode(), so
    // the row shows dots only when it finds a passcode there.
    if (NavigationController* navigation = navigationController())
        navigation->popViewController(true);
    reloadData();
}

// The default hold is stored as the wheels turn; the row shows it on the way back.
void PrefsViewController::showHoldTimePicker()
{
    if (!timePickerViewController_) {
        timePickerViewController_ = std::make_shared<TimePickerViewController>();
        // Set once with the picker, which this screen keeps. The setting is written on each
        // report, while the label is updated only if there is one.
        timePickerViewController_->setDelegate([this](float seconds) {
            defaults().setFloat(kHoldTimeKey, seconds);
            if (holdValueLabel_)
                holdValueLabel_->setText(PrefsValidation::timecodeStringFromTotalSeconds(seconds));
        });
    }
    NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    navigation->pushViewController(timePickerViewController_, true);
    // The kept picker may still show an earlier choice, so its wheels are set from the stored time
    // on each visit.
    timePickerViewController_->setSelectionsFromTotalSeconds(defaults().floatForKey(kHoldTimeKey));
}

void PrefsViewController::endEditing()
{
    if (textField_ && textField_->isEditing())
        textField_->resignFirstResponder();
    if (valueLabelField_ && valueLabelField_->isEditing())
        valueLabelField_->resignFirstResponder();
}

// Keyboards of many languages give a decimal comma: it is taken as the point, where refusing
// it turned 2,5 s into 25 s. The point is judged by the text the typing leaves, so that one
// typed over the selected value is taken.
bool PrefsViewController::textFieldShouldChangeCharacters(
    TextField* field, int position, int length, const QString& replacement)
{
    // Only the fade field is filtered as it is typed in; the node name takes any characters and is
    // judged on Return.
    if (field != valueLabelField_)
        return true;
    // The replaced part is cut out first. With "2.5" fully selected, position 0 and length 3 leave
    // an empty text, so a typed "." is taken; with the cursor at the end "2.5" stays and a second
    // point is refused.
    const QString kept = field->text().remove(position, length);
    if (replacement == kDecimalComma) {
        // The point goes in by code, so the comma itself is always refused below. After "2", a
        // comma leaves "2."; a further comma adds nothing.
        if (PrefsValidation::acceptsTimeCharacters(kept, kDecimalPoint))
            field->insert(kDecimalPoint);
        return false;
    }
    return PrefsValidation::acceptsTimeCharacters(kept, replacement);
}

bool PrefsViewController::textFieldShouldReturn(TextField* field)
{
    if (field == textField_)
        return commitNodeName(field);
    if (field == valueLabelField_)
        return commitFadeTime(field);
    return true;
}

// Typing that ends without Return is dropped, so the field shows again what is stored. The
// focus going to an alert about the typing, or to another window, only pauses it: the field
// gets it back.
void PrefsViewController::textFieldDidEndEditing(TextField* field)
{
    QWidget* focus = QApplication::focusWidget();
    // No focus widget, or a TextField holding the focus, counts as the end; any other widget with
    // the focus leaves the typed text alone.
    const bool typingEnded = !focus || qobject_cast<TextField*>(focus);
    if (field && field->isActiveWindow() && typingEnded)
        showStoredValue(field);
}

void PrefsViewController::showStoredValue(TextField* field)
{
    if (field == textField_)
        field->setText(defaults().stringForKey(SettingsKey::ArtNetNodeName).value_or(kDefaultNodeName));
    else if (field == valueLabelField_)
        field->setText(fadeText(defaults().floatForKey(kFadeTimeKey)));
}

bool PrefsViewController::commitNodeName(TextField* field)
{
    const QString name = field->text();
    switch (PrefsValidation::checkNodeName(name)) {
    case PrefsValidation::NodeName::Valid:
        defaults().setString(SettingsKey::ArtNetNodeName, name);
        NotificationCenter::defaultCenter().post(NotificationName::ArtNetNodeNameDidChange);
        // Last, because ending the edit can bring textFieldDidEndEditing(), which puts the stored
        // name back into the field: the new name must be stored by then.
        field->resignFirstResponder();
        return true;
    case PrefsValidation::NodeName::TooLong:
        // The cut text is offered, not stored: 20 typed characters become the first 17, and
        // another Return saves them.
        field->setText(name.left(PrefsValidation::kNodeNameMaxLength));
        break;
    case PrefsValidation::NodeName::Empty:
        // Likewise offered only; the stored name stays as it was until Return is pressed again.
        field->setText(kDefaultNodeName);
        break;
    }
    // Both refusals come here, and neither gives up the field, so the user can correct the text.
    showAlert(QStringLiteral("Node Name Error"), QStringLiteral("Must be less than 18 characters"));
    return false;
}

bool PrefsViewController::commitFadeTime(TextField* field)
{
    const std::optional<float> seconds = PrefsValidation::fadeSeconds(field->text());
    if (!seconds) {
        showAlert(QStringLiteral("Invalid Value"), QStringLiteral("Must be between 0 and 60 seconds"));
        // Back to the stored time, without the unit: a stored 2.5 gives "2.5" to edit.
        field->setText(QString::asprintf("%.1f", double(defaults().floatForKey(kFadeTimeKey))));
        return false;
    }
    defaults().setFloat(kFadeTimeKey, *seconds);
    field->setText(fadeText(*seconds));
    if (sliderCtl_)
        sliderCtl_->setValue(*seconds);
    field->resignFirstResponder();
    return true;
}

void PrefsViewController::setTransitionDurationIn(float seconds)
{
    defaults().setFloat(kFadeTimeKey, seconds);
    if (valueLabelField_)
        valueLabelField_->setText(fadeText(seconds));
}

void PrefsViewController::viewWillAppear(bool animated)
{
    // Takes back the "Cancel" set by showPasscodeScreen(). The base call then reloads the rows,
    // which picks up a frame rate changed on the list screen.
    setTitle(QStringLiteral("Settings"));
    PrefsTableViewController::viewWillAppear(animated);
}

// What was typed without Return stays unstored, and its field shows the stored value again.
void PrefsViewController::viewWillDisappear(bool)
{
    // The base version is not called, so no field is confirmed on leaving; ending the edit leaves
    // the settings alone.
    endEditing();
}
