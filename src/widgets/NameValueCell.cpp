/*
 * Lays out a row whose name sits at a fixed place, while the subclass decides through virtual
 * methods where the value goes and how far from the right the control ends. setView swaps the
 * control and lays the row out at once; later passes read the sizes and insets again.
 */
#include "widgets/NameValueCell.h"

#include "platform/uikit/Fonts.h"

#include <cmath>

namespace {
const QRect nameFrame(11, 9, 94, 25);
constexpr const char* pageControlClass = "PageControl";
} // namespace

NameValueCell::NameValueCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(frame, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
}

Label* NameValueCell::makeNameLabel(double fontSize, const QColor& highlighted)
{
    nameLabel_ = new Label(contentView());
    nameLabel_->setTextColor(Qt::black);
    nameLabel_->setHighlightedTextColor(highlighted);
    nameLabel_->setFont(Fonts::boldSystem(fontSize));
    nameLabel_->show();
    return nameLabel_;
}

void NameValueCell::setView(QWidget* view)
{
    // The old control is detached, not deleted, so it outlives the cell unless someone else
    // deletes it.
    if (view_)
        view_->setParent(nullptr);
    view_ = view;
    if (view) {
        view->setParent(contentView());
        // Qt hides a widget when its parent changes, so it has to be shown again.
        view->show();
    }
    layoutSubviews();
}

void NameValueCell::setSelected(bool selected, bool animated)
{
    TableViewCell::setSelected(selected, animated);
    if (nameLabel_)
        nameLabel_->setHighlighted(selected);
}

void NameValueCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const int h = contentView()->height();
    if (nameLabel_)
        nameLabel_->setFrame(nameFrame.translated(contentView()->rect().x(), 0));
    if (QWidget* value = valueWidget())
        View::setFrameOf(value, valueFrame(w));
    if (!view_)
        return;
    if (view_->inherits(pageControlClass))
        view_->resize(kPageControlWidth, view_->height());
    // In a row 44 high, a control 27 high gets y = 8.5, rounded to 9.
    const int y = int(std::round((h - view_->height()) / 2.0));
    View::setFrameOf(view_, QRect(w - view_->width() - viewRightInset(), y, view_->width(), view_->height()));
}
