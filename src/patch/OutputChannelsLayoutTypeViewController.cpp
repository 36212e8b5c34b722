/*
 * Edits one track through a table with a section of type rows and a section of option rows that
 * depends on the track's fixture type. The rows are rebuilt from the track by reloadData, so a
 * change goes to the track first and then comes back as new cells. The value fields live inside
 * those cells and are held in guarded pointers that turn null when a field is destroyed, so code
 * that reads them checks for null. A typed value goes from its field through textFieldShouldReturn
 * to TrackTypeOptions, which accepts or refuses it, and a refusal raises an alert.
 */
#include "patch/OutputChannelsLayoutTypeViewController.h"

#include "patch/ColorModeChooserViewController.h"
#include "patch/PatchMenuCell.h"
#include "patch/PatchNumberEntry.h"
#include "patch/PatchPanelControls.h"
#include "patch/TrackTypeOptions.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/NavigationController.h"
#include "screens/AlertScreen.h"
#include "show/QTXOstrellaOutTrack.h"

#include <QApplication>

#include <algorithm>
#include <array>

namespace {
using Track = QTXOstrellaOutTrack;
constexpr int kTypeSection = 0;
// One fine control switch, one blank row and four ranges make 1 + 1 + 4 = 6 rows; a new range
// needs this count raised too.
constexpr int kXYOptionRows = 6;
constexpr int kFirstXYRangeRow = 2;

struct TypeRow {
    const char* label;
    const char* image;
};
// The position in this table is the row number that TrackTypeOptions::rowMatches and chooseType
// receive, so the order has to agree with theirs.
constexpr std::array<TypeRow, TrackTypeOptions::kTypeRows> kTypeRows{{
    {"Custom Layout", "track_standard.png"},
    {"Color Changer", "track_colorchanger.png"},
    {"XY Control", "track_xy.png"},
}};

QString text(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}

QString rangeText(std::optional<float> value)
{
    // An unset range reads as 0. Whole values print without a decimal point: 255.0 becomes "255",
    // which is also the form the user types.
    return QString::number(value.value_or(0.0f));
}
struct XYRangeRow {
    const char* label;
    const char* reuseIdentifier;
};
// The order follows TrackTypeOptions::XYRangeField: the same index picks the label here, the field
// in xyRangeFields_ and the text from xyRangeTexts, and commitXYRange gets it cast back to the
// enum.
constexpr std::array<XYRangeRow, 4> kXYRangeRows{{
    {"X-range Lo", "XLORangeCell"},
    {"X-range Hi", "XHIRangeCell"},
    {"Y-range Lo", "YLORangeCell"},
    {"Y-range Hi", "YHIRangeCell"},
}};
} // namespace

OutputChannelsLayoutTypeViewController::OutputChannelsLayoutTypeViewController(AlertScreen& alerts, QObject* parent)
    : TableViewController(kSize, Sizing::Fixed, parent)
    , alerts_(alerts)
{
    setContentSizeForViewInPopover(kSize);
}

OutputChannelsLayoutTypeViewController::~OutputChannelsLayoutTypeViewController() = default;

void OutputChannelsLayoutTypeViewController::loadView()
{
    TableViewController::loadView();
    View* root = view();
    numPadDoneButton_ = PatchPanelControls::numPadDoneKey(kSize.height(), root);
    Autoresizing::setMask(numPadDoneButton_, Autoresizing::FlexibleTopMargin);
    connect(numPadDoneButton_, &Button::touchUpInside, this, &OutputChannelsLayoutTypeViewController::endKeyboardInput);
    // The number pad's Done key shows while a value field has the keyboard.
    connect(qApp, &QApplication::focusChanged, root, [this](QWidget*, QWidget* now) { showDoneKey(now); });
}

void OutputChannelsLayoutTypeViewController::showDoneKey(QWidget* focused)
{
    if (!numPadDoneButton_)
        return;
    const auto fields = valueFields();
    // The null test on the focused widget matters: fields of rows that were never built are null
    // in this list, so a lost focus would otherwise match one of them and show the key.
    const bool typing = focused && std::ranges::find(fields, focused) != fields.end();
    numPadDoneButton_->setVisible(typing);
    if (typing)
        numPadDoneButton_->raise();
}

void OutputChannelsLayoutTypeViewController::endKeyboardInput()
{
    // Takes the same path as the Return key, so a refused value brings up the same alert.
    if (TextField* field = editingField())
        textFieldShouldReturn(field);
}

void OutputChannelsLayoutTypeViewController::viewWillAppear(bool)
{
    tableView()->deselectAll();
    // The rows are built anew each time the panel appears, so a change made to the track while the
    // panel was covered, as by the colour mode chooser, shows on return.
    reloadData();
}

// Typed but not committed text is dropped.
void OutputChannelsLayoutTypeViewController::viewWillDisappear(bool)
{
    for (TextField* field : valueFields()) {
        // Fields of options that are not on screen can be null.
        if (field)
            field->resignFirstResponder();
    }
}

int OutputChannelsLayoutTypeViewController::fixtureType() const
{
    // A missing track and a track without a type both read as type 0.
    return representedItem_ ? representedItem_->fixtureType().value_or(0) : 0;
}

int OutputChannelsLayoutTypeViewController::numberOfSections() const
{
    // Sound control gets the type section alone, so the user can still pick another type; a type
    // not listed here leaves the table empty.
    switch (fixtureType()) {
    case Track::Intensity:
    case Track::ColorChanger:
    case Track::XY8Bit:
    case Track::XY16Bit:
        return 2;
    case Track::SoundControl:
        return 1;
    default:
        return 0;
    }
}

int OutputChannelsLayoutTypeViewController::numberOfRows(int section) const
{
    if (section == kTypeSection)
        return TrackTypeOptions::kTypeRows;
    // These counts must agree with the rows optionCell hands out: Lo and Hi for an intensity
    // track, the colour mode and then Lo and Hi for a colour changer, and the switch, the blank
    // row and four ranges for X/Y.
    switch (fixtureType()) {
    case Track::Intensity:
        return 2;
    case Track::ColorChanger:
        return 3;
    case Track::XY8Bit:
    case Track::XY16Bit:
        return kXYOptionRows;
    default:
        return 1;
    }
}

QString OutputChannelsLayoutTypeViewController::titleForHeader(int section) const
{
    return section == kTypeSection ? text("Type") : text("Options");
}

TableViewCell* OutputChannelsLayoutTypeViewController::cellForRow(int section, int row)
{
    return section == kTypeSection ? typeCell(row) : optionCell(row);
}

TableViewCell* OutputChannelsLayoutTypeViewController::typeCell(int row)
{
    const TypeRow& look = kTypeRows[size_t(row)];
    // The checkmark is fixed when the cell is made, so it moves to another type only with a
    // reload.
    const bool current = TrackTypeOptions::rowMatches(row, fixtureType());
    return new PatchMenuCell(QStringLiteral("ChannelsLayoutTypeCell"), text(look.label),
        QString::fromLatin1(look.image),
        current ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::None);
}

TableViewCell* OutputChannelsLayoutTypeViewController::optionCell(int row)
{
    // The level ranges sit one row lower on a colour changer, because row 0 is its colour mode: Lo
    // is row 0 for an intensity track but row 1 here.
    switch (fixtureType()) {
    case Track::Intensity:
        return rangeCell(row == 0);
    case Track::ColorChanger:
        return row == 0 ? colorModeCell() : rangeCell(row == 1);
    default:
        return row == 0 ? fineControlCell() : xyRangeCell(row);
    }
}

TableViewCell* OutputChannelsLayoutTypeViewController::rangeCell(bool low)
{
    // The new field replaces the one kept for this end of the range. textFieldShouldReturn needs
    // both ends, whichever of them was edited.
    auto* cell = new PatchMenuCell(low ? QStringLiteral("FullRangeLoCell") : QStringLiteral("FullRangeHiCell"),
        low ? text("Range Lo") : text("Range Hi"));
    (low ? rangeLoTextField_ : rangeHiTextField_)
        = addValueField(cell, rangeText(low ? representedItem_->rangeLo() : representedItem_->rangeHi()));
    return cell;
}

// Row 1 stands empty between the switch and the four ranges.
TableViewCell* OutputChannelsLayoutTypeViewController::xyRangeCell(int row)
{
    // Row 2 gives index 0 (X-range Lo) and row 5 gives index 3 (Y-range Hi). For row 1 the
    // difference is -1, which wraps to a huge size_t, so the row is tested before the index is
    // used.
    const size_t index = size_t(row - kFirstXYRangeRow);
    if (row < kFirstXYRangeRow || index >= kXYRangeRows.size()) {
        auto* blank = new PatchMenuCell(QStringLiteral("ChannelsLayoutType2Cell"), {});
        blank->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return blank;
    }
    const XYRangeRow& look = kXYRangeRows[index];
    auto* cell = new PatchMenuCell(QString::fromLatin1(look.reuseIdentifier), text(look.label));
    xyRangeFields_[index] = addValueField(cell, TrackTypeOptions::xyRangeTexts(*representedItem_)[index]);
    return cell;
}

TextField* OutputChannelsLayoutTypeViewController::addValueField(TableViewCell* cell, const QString& value)
{
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // The field belongs to the cell's content view and is destroyed with it. The caller has to
    // store the returned pointer in a member that valueFields lists, or the Done key, tap and
    // disappear handling will not find the field.
    auto* field = new TextField(kValueFieldFrame, cell->contentView());
    field->setTextColor(Qt::blue);
    field->setBackgroundColor(Qt::transparent);
    field->setFont(Fonts::system(18));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setKeyboardType(TextField::KeyboardType::NumberPad);
    field->setReturnKeyType(TextField::ReturnKeyType::Done);
    field->setText(value);
    // With this panel as delegate, each keystroke is checked by textFieldShouldChangeCharacters
    // and Return commits through textFieldShouldReturn.
    field->setDelegate(this);
    field->show();
    return field;
}

TableViewCell* OutputChannelsLayoutTypeViewController::colorModeCell()
{
    // An unset mode counts as 0. Only 1 is shown as CMY; any other value is shown as RGB.
    const int mode = representedItem_->colorModeType().value_or(0);
    auto* cell = new PatchMenuCell(QStringLiteral("PrefsDisclosureTableCell"), text("Color Mode"), {},
        TableViewCell::AccessoryType::DisclosureIndicator);
    auto* mark = new Label(QRect(170, 0, 90, PatchMenuCell::kHeight), cell->contentView());
    mark->setText(mode == 1 ? QStringLiteral("CMY") : QStringLiteral("RGB"));
    mark->setTextColor(QColor(56, 84, 135));
    mark->setFont(Fonts::system(17));
    mark->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mark->show();
    return cell;
}

TableViewCell* OutputChannelsLayoutTypeViewController::fineControlCell()
{
    const bool fine = fixtureType() == Track::XY16Bit;
    // The two switch states use separate reuse identifiers.
    auto* cell = new PatchMenuCell(
        fine ? QStringLiteral("FineControlTableCell2") : QStringLiteral("FineControlTableCell1"), text("Fine Control"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    fineControlSwitch_ = new PrefsSwitch(PrefsSwitch::rowFrame(PatchMenuCell::kWidth), cell->contentView());
    fineControlSwitch_->setBackgroundColor(Qt::white);
    // The state is set before valueChanged is connected, so building the cell cannot itself toggle
    // the track's type.
    fineControlSwitch_->setOn(fine);
    fineControlSwitch_->show();
    connect(fineControlSwitch_, &Control::valueChanged, this, [this] { toggleXYFineControl(); });
    return cell;
}

void OutputChannelsLayoutTypeViewController::toggleXYFineControl()
{
    if (representedItem_ && fineControlSwitch_)
        TrackTypeOptions::toggleFineControl(representedItem_, fineControlSwitch_->isOn());
    // The type may have changed between 8 and 16 bit, so the switch and the range texts are built
    // again from the track.
    reloadData();
}

std::array<TextField*, 6> OutputChannelsLayoutTypeViewController::valueFields() const
{
    // Holds null for each field whose row is not currently built; callers have to test before use.
    return {rangeLoTextField_.data(), rangeHiTextField_.data(), xyRangeFields_[0].data(), xyRangeFields_[1].data(),
        xyRangeFields_[2].data(), xyRangeFields_[3].data()};
}

TextField* OutputChannelsLayoutTypeViewController::editingField() const
{
    for (TextField* field : valueFields()) {
        if (field && field->isEditing())
            return field;
    }
    return nullptr;
}

int OutputChannelsLayoutTypeViewController::xyRangeIndex(const TextField* field) const
{
    // Returns -1 for a field that is none of the four X/Y ranges, which callers take to mean a
    // level range field. A null field would match an empty slot, so pass a real one.
    const auto found = std::ranges::find(xyRangeFields_, field);
    return found != xyRangeFields_.end() ? int(found - xyRangeFields_.begin()) : -1;
}

// A tap while a range is being typed commits it and chooses nothing.
bool OutputChannelsLayoutTypeViewController::canSelectRow(int section, int row) const
{
    if (TextField* field = editingField()) {
        // Committing changes the panel, so the const of this override is cast away. The result is
        // ignored: the tap is used up even when the value is refused.
        const_cast<OutputChannelsLayoutTypeViewController*>(this)->textFieldShouldReturn(field);
        return false;
    }
    if (section == kTypeSection)
        return true;
    // Among the options, only the colour mode row of a colour changer leads anywhere; the others
    // hold their own controls.
    return row == 0 && fixtureType() == Track::ColorChanger;
}

void OutputChannelsLayoutTypeViewController::didSelectRow(int section, int row)
{
    if (!representedItem_)
        return;
    if (section == kTypeSection) {
        TrackTypeOptions::chooseType(representedItem_, row);
        tableView()->deselectAll();
        // Moves the checkmark and swaps the option rows for those of the new type.
        reloadData();
        return;
    }
    // Past the type section, canSelectRow lets only the colour mode row through. The chooser is
    // made on the first tap and kept, so it is handed the current track on each later one.
    if (!colorModeViewController_)
        colorModeViewController_ = std::make_shared<ColorModeChooserViewController>();
    colorModeViewController_->setRepresentedItem(representedItem_);
    if (navigationController())
        navigationController()->pushViewController(colorModeViewController_, true);
}

// The fine X/Y ranges take up to five digits; every other field three.
bool OutputChannelsLayoutTypeViewController::textFieldShouldChangeCharacters(
    TextField* field, int, int, const QString& replacement)
{
    if (xyRangeIndex(field) < 0)
        return PatchNumberEntry::allowsChange(int(field->text().size()), replacement);
    // Takes one character at a time, so pasting several digits is refused. isDigit also accepts
    // digits of other scripts, hence the limit to codes below 128.
    const bool digit = replacement.size() == 1 && replacement.front().isDigit() && replacement.front().unicode() < 128;
    // An empty replacement is a deletion and always passes. With a limit of 5, a text of 4 digits
    // takes one more and a text of 5 takes none.
    return replacement.isEmpty() || (digit && field->text().size() < TrackTypeOptions::xyDigitLimit(fixtureType()));
}

bool OutputChannelsLayoutTypeViewController::textFieldShouldReturn(TextField* field)
{
    // The X/Y fields go first, because the code below reads only the two level fields.
    if (const int xy = xyRangeIndex(field); xy >= 0)
        return commitXYRange(field, TrackTypeOptions::XYRangeField(xy));
    if (!representedItem_ || !rangeLoTextField_ || !rangeHiTextField_)
        return true;
    const bool editedLo = field == rangeLoTextField_;
    // Both texts go in together, with a flag for the end that was edited, so the pair can be
    // judged as a whole.
    const auto commit = TrackTypeOptions::commitRange(
        representedItem_, rangeLoTextField_->text(), rangeHiTextField_->text(), editedLo);
    if (!commit.accepted) {
        alerts_.present({text("Invalid Value"), text("Must be between 0 and 255"), {},
            {LocalizedStrings::localizedString(ButtonTitle::kOK)}, 0, {}});
        // A correction, if there is one, goes into the edited field. The field keeps the keyboard,
        // and false tells the caller that the value was not taken.
        if (commit.correctedText)
            field->setText(*commit.correctedText);
        return false;
    }
    field->resignFirstResponder();
    return true;
}

// A refused X/Y range still lets Return through, as the range fields always have.
bool OutputChannelsLayoutTypeViewController::commitXYRange(TextField* field, TrackTypeOptions::XYRangeField edited)
{
    // All four texts are read below, so a single missing field means there is nothing to commit.
    if (!representedItem_ || std::ranges::any_of(xyRangeFields_, [](const QPointer<TextField>& each) { return !each; }))
        return true;
    TrackTypeOptions::XYRangeTexts texts;
    for (size_t index = 0; index < texts.size(); ++index)
        texts[index] = xyRangeFields_[index]->text();
    const auto commit = TrackTypeOptions::commitXYRange(representedItem_, texts, edited);
    if (!commit.accepted) {
        // The two-argument arg call fills %1 and %2 at once and the second call fills %3. With a
        // full scale of 255 the English text reads "Must be between 0 and 255".
        const QString limits = QStringLiteral("%1 0 %2 %3")
                                   .arg(text("Must be between"), text("and"))
                                   .arg(TrackTypeOptions::xyFullScale(fixtureType()));
        alerts_.present(
            {text("Invalid Value"), limits, {}, {LocalizedStrings::localizedString(ButtonTitle::kOK)}, 0, {}});
        // The field is not resigned on this path, so the user can go on editing the corrected
        // text.
        if (commit.correctedText)
            field->setText(*commit.correctedText);
        return true;
    }
    field->resignFirstResponder();
    return true;
}
