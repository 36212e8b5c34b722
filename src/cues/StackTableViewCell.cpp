/*
 * Turns touches on a row into a tap, a hold or a scroll. The cell starts its own hold timer,
 * lights the highlight and forwards the touches to the enclosing list, whose dragging state then
 * decides whether the press is still alive. A tap goes back through the list to the data source,
 * while a hold launches the menu and cancels the tap.
 */
#include "cues/StackTableViewCell.h"

#include "cues/StackTableView.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"

StackTableViewCell::StackTableViewCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(frame, reuseIdentifier, parent)
    , editButton_(new Button(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    // The backdrop gives the row its colour and its hairline.
    setBackgroundColor(QColor());
    editButton_->setImage(Image::named(kEditImageName));
    connect(editButton_, &Button::touchUpInside, this, [this] { editAction(); });
}

// Both views must be non-null, and this must run before setBackdropColor, which uses the backdrop
// unchecked. The highlight starts out transparent.
void StackTableViewCell::setBackdrop(View* backdrop, View* highlightView)
{
    backdrop_ = backdrop;
    highlightView_ = highlightView;
    backdrop_->setFrame(bounds());
    backdrop_->lower();
    highlightView_->setAlpha(0.0);
}

void StackTableViewCell::setBackdropColor(const QColor& color)
{
    backdrop_->setBackgroundColor(color);
}

// Climbs the parents because cells sit in the list's content view, not directly in the list. Null
// while the cell is in no list.
StackTableView* StackTableViewCell::table() const
{
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* found = qobject_cast<StackTableView*>(up))
            return found;
    }
    return nullptr;
}

void StackTableViewCell::draw(QPainter&)
{
}

void StackTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (backdrop_)
        backdrop_->setFrame(bounds());
}

void StackTableViewCell::setSelected(bool selected, bool animated)
{
    TableViewCell::setSelected(selected, animated);
    if (highlightView_)
        Animation(animated ? kHighlightFadeSeconds : 0.0).alpha(highlightView_, selected ? 1.0 : 0.0).commit();
}

void StackTableViewCell::touchesBegan(const Touches& touches)
{
    isTouched_ = true;
    moved_ = false;
    watcher_.start([this] {
        // Lifting the finger after the menu has opened must not count as a tap.
        isTouched_ = false;
        fadeHighlight(kHighlightFadeSeconds);
        watcher_.dropTouchDownTime();
        launchMenuController();
    });
    // The row keeps the touch for itself and hands it to the list, which scrolls with it.
    if (StackTableView* list = table())
        list->touchesBegan(touches);
    if (highlightView_)
        highlightView_->setAlpha(1.0);
}

void StackTableViewCell::touchesMoved(const Touches& touches)
{
    // The list gets the movement first, so that isDragging already reflects it. Small shifts that
    // start no drag leave the press alive.
    StackTableView* list = table();
    if (list)
        list->touchesMoved(touches);
    // The list started to scroll: the press is neither a tap nor a hold any more.
    if (!moved_ && list && list->isDragging())
        abandonPress();
}

void StackTableViewCell::touchesEnded(const Touches& touches)
{
    // Worked out before the flags below are reset.
    const bool tapped = isTouched_ && !moved_ && isUnder(touches.front());
    isTouched_ = false;
    watcher_.abandon();
    watcher_.dropTouchDownTime();
    fadeHighlight(kHighlightFadeSeconds);
    StackTableView* list = table();
    if (!list)
        return;
    list->touchesEnded(touches);
    // Comes last, since the data source may reload the list in response and discard this cell.
    if (tapped)
        list->tapRow(list->rowOfCell(this));
}

void StackTableViewCell::touchesCancelled(const Touches& touches)
{
    abandonPress();
    if (StackTableView* list = table())
        list->touchesCancelled(touches);
}

void StackTableViewCell::abandonPress()
{
    // Stays set until the next touch begins, so further movement does not abandon the press again.
    moved_ = true;
    isTouched_ = false;
    watcher_.abandon();
    fadeHighlight(0.0);
}

void StackTableViewCell::fadeHighlight(double seconds)
{
    if (highlightView_)
        Animation(seconds).alpha(highlightView_, 0.0).commit();
}

Label* StackTableViewCell::newLabel(const QColor& color, double size, bool bold, QWidget* parent)
{
    auto* label = new Label(parent);
    label->setTextColor(color);
    // The same colour in both states keeps the text unchanged when the row is highlighted.
    label->setHighlightedTextColor(color);
    label->setFont(bold ? Fonts::boldSystem(size) : Fonts::system(size));
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
