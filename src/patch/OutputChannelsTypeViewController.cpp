/*
 * Lists the channel types a track's fixture type offers and applies the one picked to a single
 * channel. The opener hands in track and channel through setRepresentedItem, and the row helpers
 * look up the track's fixture type, so the row order and the place of the constant row follow the
 * track. A tapped row goes to the delegate together with the number in the value field, whereas a
 * finished value field writes the channel itself and posts the change notifications. Both paths
 * rely on the channel being updated before anything reads it again, since the cells take their
 * check mark and number from it.
 */
#include "patch/OutputChannelsTypeViewController.h"

#include "patch/ChannelTypeRows.h"
#include "patch/PatchMenuCell.h"
#include "patch/PatchNumberEntry.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Fonts.h"
#include "screens/AlertScreen.h"
#include "show/KVDMXChannel.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"

namespace {
const QString kTypeCell = QStringLiteral("ChannelsLayoutTypeCell");
const QString kTextCell = QStringLiteral("ChannelsLayoutTypeTextCell");
const QString kInvalidValue = QStringLiteral("Invalid Value");
const QString kValueLimits = QStringLiteral("Must be between 0 and 255");

QString text(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}
} // namespace

OutputChannelsTypeViewController::OutputChannelsTypeViewController(AlertScreen& alerts, QObject* parent)
    : TableViewController(kSize, Sizing::Fixed, parent)
    , alerts_(alerts)
{
    setContentSizeForViewInPopover(kSize);
}

void OutputChannelsTypeViewController::setRepresentedItem(
    const TrackPtr& track, const std::shared_ptr<KVDMXChannel>& channel)
{
    track_ = track;
    representedItem_ = channel;
    // A channel with no stored type compares unequal here, so its value field stays hidden,
    // although the check mark code treats a missing type as 0.
    valueFieldShown_ = channel && channel->type() == KVDMXChannel::ConstantValue;
    // Before the view is loaded there is nothing to refresh; viewDidLoad then does the first load
    // from the stored track and channel.
    if (isViewLoaded())
        reloadData();
}

void OutputChannelsTypeViewController::viewDidLoad()
{
    reloadData();
    scrollToCurrentType();
}

void OutputChannelsTypeViewController::scrollToCurrentType()
{
    const auto row = representedItem_ ? ChannelTypeRows::rowForType(fixtureType(), representedItem_->type().value_or(0))
                                      : std::nullopt;
    if (row)
        tableView()->scrollToRow(0, *row);
}

int OutputChannelsTypeViewController::fixtureType() const
{
    return track_ ? track_->fixtureType().value_or(0) : 0;
}

bool OutputChannelsTypeViewController::isConstantRow(int row) const
{
    return ChannelTypeRows::constantRow(fixtureType()) == row;
}

int OutputChannelsTypeViewController::numberOfRows(int) const
{
    // A fixture type without a row order still gets one row, so cellForRow must cope with a row
    // that has no type and returns a blank cell for it.
    return ChannelTypeRows::order(fixtureType()).empty() ? 1 : ChannelTypeRows::kRowCount;
}

TableViewCell* OutputChannelsTypeViewController::cellForRow(int, int row)
{
    const auto type = ChannelTypeRows::typeForRow(fixtureType(), row);
    if (!type)
        return new PatchMenuCell(kTypeCell, {});
    const ChannelTypeRows::Row& look = ChannelTypeRows::row(*type);
    const bool current = representedItem_ && representedItem_->type().value_or(0) == *type;
    auto* cell = new PatchMenuCell(isConstantRow(row) ? kTextCell : kTypeCell, text(look.label),
        QString::fromLatin1(look.image),
        current ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::None);
    if (isConstantRow(row))
        addValueField(cell);
    return cell;
}

void OutputChannelsTypeViewController::addValueField(TableViewCell* cell)
{
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    textField_ = new TextField(kValueFieldFrame, cell->contentView());
    textField_->setBackgroundColor(Qt::white);
    textField_->setTextColor(Qt::blue);
    textField_->setFont(Fonts::system(18));
    textField_->setAlignment(Qt::AlignCenter);
    textField_->setKeyboardType(TextField::KeyboardType::NumberPad);
    textField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    textField_->setText(QString::number(representedItem_ ? representedItem_->value().value_or(0) : 0));
    textField_->setDelegate(this);
    textField_->setVisible(valueFieldShown_);
}

// A tap while the value is being typed commits the value and chooses nothing.
bool OutputChannelsTypeViewController::canSelectRow(int section, int) const
{
    if (textField_ && textField_->isEditing()) {
        // Committing changes the channel and the field, which a const method cannot do directly,
        // hence the cast. The tap is refused whether or not the value was accepted.
        const_cast<OutputChannelsTypeViewController*>(this)->endKeyboardInput();
        return false;
    }
    return section == 0;
}

void OutputChannelsTypeViewController::didSelectRow(int, int row)
{
    if (delegate_ && representedItem_) {
        // The number travels with whichever row was tapped; it is 0 while no value field exists.
        const int value = textField_ ? PatchNumberEntry::integerValue(textField_->text()) : 0;
        delegate_->setChannelType(representedItem_, row, value);
    }
    // The delegate has run by now, so the rebuilt cells put the check mark on the new type, and
    // the value field shows only if the constant row was chosen.
    valueFieldShown_ = isConstantRow(row);
    reloadData();
}

void OutputChannelsTypeViewController::selectRow(int row)
{
    tableView()->selectRow(0, row);
}

bool OutputChannelsTypeViewController::endKeyboardInput()
{
    return textField_ && textFieldShouldReturn(textField_);
}

bool OutputChannelsTypeViewController::textFieldShouldChangeCharacters(
    TextField* field, int, int, const QString& replacement)
{
    return PatchNumberEntry::allowsChange(int(field->text().size()), replacement);
}

bool OutputChannelsTypeViewController::textFieldShouldReturn(TextField* field)
{
    const auto check = PatchNumberEntry::check(field->text(), PatchNumberEntry::kDMXValue);
    if (!check.value) {
        alerts_.present(
            {LocalizedStrings::localizedString(kInvalidValue), LocalizedStrings::localizedString(kValueLimits), {},
                {LocalizedStrings::localizedString(ButtonTitle::kOK)}, 0, {}});
        // The corrected text replaces what was typed, and returning before resignFirstResponder
        // leaves the field open for another try. Nothing is stored or posted for a refused value.
        if (check.correctedText)
            field->setText(*check.correctedText);
        return false;
    }
    if (track_ && representedItem_)
        ChannelTypeRows::setConstantValue(*track_, *representedItem_, *check.value);
    field->resignFirstResponder();
    // Posted after the value is stored, so an observer that reads the channel at once finds the
    // new number.
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    center.post(NotificationName::MarkCueDataDirty);
    center.post(NotificationName::TrackDetailsViewNeedReresh);
    return true;
}
