/*
 * Shows two rows whose index is itself the colour mode stored in the track. Choosing a row writes
 * that index to the represented track and rebuilds the list, so the checkmark is always read back
 * from the track.
 */
#include "patch/ColorModeChooserViewController.h"

#include "patch/PatchMenuCell.h"
#include "patch/TrackTypeOptions.h"
#include "platform/foundation/LocalizedStrings.h"
#include "show/QTXOstrellaOutTrack.h"

namespace {
constexpr int kHeight = 200;
}

ColorModeChooserViewController::ColorModeChooserViewController(QObject* parent)
    : TableViewController(QSize(kWidth, kHeight), Sizing::Fixed, parent)
{
    setTitle(LocalizedStrings::localizedString(QStringLiteral("Color Mode")));
    setContentSizeForViewInPopover(QSize(kWidth, kHeight));
}

void ColorModeChooserViewController::viewWillAppear(bool)
{
    // The track or its mode may have changed since the list was last built.
    reloadData();
}

QString ColorModeChooserViewController::titleForHeader(int) const
{
    return LocalizedStrings::localizedString(QStringLiteral("Choose Color Mode"));
}

TableViewCell* ColorModeChooserViewController::cellForRow(int, int row)
{
    // A track without a mode counts as 0 and checks RGB; with no track, neither row is checked.
    const bool current = representedItem_ && representedItem_->colorModeType().value_or(0) == row;
    auto* cell = new PatchMenuCell(QStringLiteral("ColorModeTypeTextCell"),
        row == 0 ? QStringLiteral("RGB") : QStringLiteral("CMY"), {},
        current ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::None);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

void ColorModeChooserViewController::didSelectRow(int, int row)
{
    if (representedItem_)
        TrackTypeOptions::setColorMode(representedItem_, row);
    reloadData();
}
