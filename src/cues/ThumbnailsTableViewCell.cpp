/*
 * Creates four buttons once and puts them back at fixed spots on every layout pass; a tap passes
 * the button's slot to the callback, if one is set.
 */
#include "cues/ThumbnailsTableViewCell.h"

#include "platform/uikit/Button.h"

namespace {
const QString kReuseIdentifier = QStringLiteral("QuadImageThumbnailCell");
}

ThumbnailsTableViewCell::ThumbnailsTableViewCell(const QRect& frame, QWidget* parent)
    : TableViewCell(frame, kReuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    for (int slot = 0; slot < kSlots; ++slot) {
        auto* button = new Button(contentView());
        button->setAdjustsImageWhenHighlighted(true);
        connect(button, &Control::touchUpInside, this, [this, slot] {
            if (selected_)
                selected_(slot);
        });
        thumbnails_[size_t(slot)] = button;
    }
    layoutThumbViews();
}

void ThumbnailsTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    layoutThumbViews();
}

void ThumbnailsTableViewCell::layoutThumbViews()
{
    // Each slot starts 79 after the one before: x is 4, 83, 162 and 241, so the last ends at 316
    // whatever the row's width.
    for (int slot = 0; slot < kSlots; ++slot)
        thumbnails_[size_t(slot)]->setFrame(
            QRect(kThumbOrigin.x() + slot * (kThumbSize + kGap), kThumbOrigin.y(), kThumbSize, kThumbSize));
}
