/*
 * Lays out a table row by hand: icon at the left, name in the middle, optional date at the right.
 * The date label is made by the first setDateText(), and until then the name has its room.
 */
#include "files/ProjectRowCell.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"

namespace {
constexpr int kMargin = 10;
} // namespace

ProjectRowCell::ProjectRowCell(
    const QString& reuseIdentifier, const QString& imageName, const QString& text, int height)
    : TableViewCell(QRect(0, 0, 300, height), reuseIdentifier)
    , imageView_(new ImageView(Image::named(imageName), contentView()))
{
    textLabel()->setText(text);
    textLabel()->setFont(Fonts::boldSystem(18));
}

void ProjectRowCell::setDateText(const QString& text)
{
    if (!dateLabel_) {
        dateLabel_ = new Label(QRect(QPoint(), kDateLabelSize), contentView());
        dateLabel_->setTag(kDateLabelTag);
        dateLabel_->setFont(Fonts::system(14));
        dateLabel_->setTextColor(Qt::gray);
        dateLabel_->setHighlightedTextColor(Qt::white);
        dateLabel_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    dateLabel_->setText(text);
    // A new label sits at the top left corner until it is laid out.
    layoutSubviews();
}

QString ProjectRowCell::dateText() const
{
    return dateLabel_ ? dateLabel_->text() : QString();
}

void ProjectRowCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // Width and height are capped separately: a 64 high row allows 56 by 56.
    const QSize icon = imageView_->image().isNull()
        ? QSize()
        : imageView_->image().size().boundedTo(QSize(height() - 8, height() - 8));
    imageView_->setGeometry(QRect(QPoint(kMargin, (height() - icon.height()) / 2), icon));
    const int textLeft = kMargin + (icon.isEmpty() ? 0 : icon.width() + kMargin);
    const int dateWidth = dateLabel_ ? kDateLabelSize.width() + kMargin : 0;
    // With a 48 wide icon and a date in a 300 wide row, the name starts at 68 and is 300 - 68 -
    // 135 - 10 = 87 wide.
    textLabel()->setGeometry(textLeft, 0, width() - textLeft - dateWidth - kMargin, height());
    if (dateLabel_)
        dateLabel_->setGeometry(
            QRect(QPoint(width() - dateWidth, (height() - kDateLabelSize.height()) / 2), kDateLabelSize));
}
