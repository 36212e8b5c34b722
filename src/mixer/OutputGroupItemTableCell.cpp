/*
 * Restyles the value box of the base row for a group's count, swapping text colour and box image
 * together on selection, and gives up the menu hold once the finger moves.
 */
#include "mixer/OutputGroupItemTableCell.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

namespace {
constexpr int kCountFontSize = 15;
const QColor kSelectedCount = QColor::fromRgbF(0.15f, 0.5f, 1.0f);
} // namespace

OutputGroupItemTableCell::OutputGroupItemTableCell(const QString& reuseIdentifier, QWidget* parent)
    : OutputItemTableCell(reuseIdentifier, parent)
{
    powerLabel()->setFont(Fonts::boldSystem(kCountFontSize));
    powerLabel()->move(powerLabel()->x(), powerLabel()->y() - 1);
    // Applies the unselected look at once, replacing the box image set by the base constructor.
    setSelected(false, false);
}

void OutputGroupItemTableCell::setSelected(bool selected, bool animated)
{
    OutputItemTableCell::setSelected(selected, animated);
    powerLabel()->setTextColor(selected ? kSelectedCount : QColor(Qt::white));
    powerImageView()->setImage(Image::named(
        selected ? QStringLiteral("group_count_tablecell_wh.png") : QStringLiteral("group_count_tablecell.png")));
}

void OutputGroupItemTableCell::touchesMoved(const Touches&)
{
    // The base class counts a release as a tap only while the hold is still being watched.
    holdWatcher().abandon();
}
