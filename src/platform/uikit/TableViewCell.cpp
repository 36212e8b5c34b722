/*
 * Lays out a row as a content view, an optional accessory strip at its right and a separator line
 * at its bottom. The text label and image view are created on demand inside the content view, and
 * layoutImageAndText places them again whenever the image or the layout changes. The selection
 * background, separator and accessory mark are painted by the cell itself.
 */
#include "platform/uikit/TableViewCell.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"

#include <QPainter>

namespace {
constexpr int kAccessoryWidth = 20;
constexpr int kTextInset = 10;
} // namespace

TableViewCell::TableViewCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent)
    : View(parent)
    , reuseIdentifier_(reuseIdentifier)
    , contentView_(new View(this))
{
    // An empty frame keeps its top-left corner but takes the default size of 320 x 44.
    setFrame(frame.isEmpty() ? QRect(frame.topLeft(), QSize(320, kDefaultHeight)) : frame);
    setBackgroundColor(Qt::white);
    // Gives the content view its frame before the constructor returns. A virtual call made here
    // runs this class's version, even when a subclass overrides it.
    layoutSubviews();
}

Label* TableViewCell::textLabel()
{
    if (!textLabel_) {
        textLabel_ = new Label(contentView_);
        textLabel_->setFont(Fonts::boldSystem(20));
        textLabel_->setHighlightedTextColor(Qt::white);
        textLabel_->setFrame(textLabelFrame());
        textLabel_->show();
    }
    return textLabel_;
}

void TableViewCell::setImage(const Image& image, QSize size)
{
    if (!imageView_)
        imageView_ = new ImageView(contentView_);
    imageView_->setImage(image);
    // A size with a zero side counts as unset and takes the image's own. It must be applied before
    // the layout below, which keeps the image view's current size.
    imageView_->resize(size.isEmpty() ? image.size() : size);
    imageView_->show();
    layoutImageAndText();
}

bool TableViewCell::isUnder(const Touch& touch) const
{
    return rect().contains(touch.locationInView(this).toPoint());
}

void TableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    if (textLabel_)
        textLabel_->setHighlighted(selected && selectionStyle_ != SelectionStyle::None);
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    selectionStyle_ = style;
    update();
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    accessoryType_ = type;
    layoutSubviews();
    update();
}

void TableViewCell::layoutSubviews()
{
    const int accessory = accessoryType_ == AccessoryType::None ? 0 : kAccessoryWidth;
    // The bottom pixel row is left free for the separator and the accessory strip for its mark: a
    // 320 x 44 cell with an accessory has a 300 x 43 content view.
    contentView_->setFrame(QRect(0, 0, width() - accessory, height() - 1));
    layoutImageAndText();
}

void TableViewCell::layoutImageAndText()
{
    // The image goes first because the label's frame is measured from its right edge. An image 30
    // high in a 44 high cell lands at y = 7.
    if (imageView_)
        imageView_->setFrame(QRect(QPoint(kTextInset, (height() - imageView_->height()) / 2), imageView_->size()));
    if (textLabel_)
        textLabel_->setFrame(textLabelFrame());
}

// Beside the image when there is one.
QRect TableViewCell::textLabelFrame() const
{
    // QRect::right() is the last column inside the rectangle, hence the + 1: an image 30 wide at x
    // = 10 ends at 39, and the text starts at 50.
    const int left = imageView_ ? imageView_->geometry().right() + 1 + kTextInset : kTextInset;
    return contentView_->rect().adjusted(left, 0, -kTextInset, 0);
}

void TableViewCell::draw(QPainter& painter)
{
    if (selected_ && selectionStyle_ != SelectionStyle::None) {
        QLinearGradient fill(0, 0, 0, height());
        const bool blue = selectionStyle_ == SelectionStyle::Blue;
        fill.setColorAt(0, blue ? QColor(5, 140, 245) : QColor(180, 180, 180));
        fill.setColorAt(1, blue ? QColor(1, 93, 230) : QColor(130, 130, 130));
        painter.fillRect(rect(), fill);
    }
    // Drawn after the selection fill, which would otherwise cover the line.
    painter.setPen(QColor(224, 224, 224));
    painter.drawLine(0, height() - 1, width(), height() - 1);
    if (accessoryType_ == AccessoryType::None)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // In a cell 320 wide the mark is centred at x = 308, inside the strip kept free of content.
    const QPointF centre(width() - kAccessoryWidth / 2.0 - 2, height() / 2.0);
    painter.setPen(QPen(selected_ ? Qt::white : QColor(128, 128, 128), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // None has already returned above, so the other branch is the checkmark.
    if (accessoryType_ == AccessoryType::DisclosureIndicator)
        painter.drawPolyline(QPolygonF({centre + QPointF(-3, -5), centre + QPointF(2, 0), centre + QPointF(-3, 5)}));
    else
        painter.drawPolyline(QPolygonF({centre + QPointF(-5, 0), centre + QPointF(-1, 4), centre + QPointF(5, -5)}));
}
