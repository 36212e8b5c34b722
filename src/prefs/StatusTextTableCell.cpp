/*
 * Builds a status row and moves its right-hand text when the accessory changes. The constructor
 * places everything once; layoutSubviews then shifts the text alone, measuring from the width the
 * cell was created with.
 */
#include "prefs/StatusTextTableCell.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "prefs/PrefsTableCell.h"

namespace {
// Distances from the cell's right edge to the text's left edge. The text is 160 wide, so it ends
// 44 short of the edge with an accessory and 25 without.
constexpr int kTextRightWithAccessory = 204;
constexpr int kTextRight = 185;
constexpr int kImageSide = 24;
} // namespace

StatusTextTableCell::StatusTextTableCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(QRect(QPoint(), PrefsTableCell::kDefaultSize), reuseIdentifier, parent)
    , subTextLabel_(new Label(QRect(width() - kTextRight, 11, 160, 20), this))
    , mainTextLabel_(new Label(QRect(20, 13, 110, 20), this))
    , statusImageView_(new ImageView(this))
    , createdWidth_(width())
{
    // Starting 49 from the right and 24 wide, the image also ends 25 short of the edge.
    statusImageView_->setFrame(QRect(width() - 49, height() / 2 - kImageSide / 2, kImageSide, kImageSide));
    setAccessoryType(AccessoryType::DisclosureIndicator);
    subTextLabel_->setFont(Fonts::boldSystem(20));
    subTextLabel_->setTextColor(QColor::fromRgbF(0.05f, 0.05f, 0.1f));
    subTextLabel_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mainTextLabel_->setFont(Fonts::boldSystem(14));
    mainTextLabel_->setTextColor(QColor::fromRgbF(0.2f, 0.2f, 0.28f));
    mainTextLabel_->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void StatusTextTableCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const int right = accessoryType() == AccessoryType::None ? kTextRight : kTextRightWithAccessory;
    subTextLabel_->setFrame(QRect(createdWidth_ - right, 11, 160, 20));
}
