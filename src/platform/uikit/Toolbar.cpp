/*
 * Shows a list of bar items from left to right and makes the widget for each item that is not a
 * space. setItems() hides the views of items that leave, finds or makes those of the items that
 * come, and then has layOutItems() place them. views_ outlives the current list, so an item that
 * returns gets its earlier view back, while items_ holds just what is shown now; an item's
 * destruction removes it from both. reachOf() needs no bar and works from the items' widths alone.
 */
#include "platform/uikit/Toolbar.h"

#include "platform/uikit/Animation.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int kButtonHeight = 30;
constexpr int kButtonPadding = 10;
constexpr int kMinimumButtonWidth = 34;
constexpr int kTitleSize = 12;

bool isSpace(const BarButtonItem* item)
{
    return item->systemItem() == BarButtonItem::SystemItem::FixedSpace
        || item->systemItem() == BarButtonItem::SystemItem::FlexibleSpace;
}

// An item's width on the bar: a fixed space's own, a custom view's, or a bar button's for
// its title or image.
int itemWidth(const BarButtonItem* item)
{
    // The order decides: a custom view's width wins over the item's own, and a fixed space returns
    // its width even when that is 0, without falling through to the button minimum.
    if (const QWidget* view = item->customView())
        return view->width();
    if (item->systemItem() == BarButtonItem::SystemItem::FixedSpace || item->width() > 0)
        return int(item->width());
    const bool titled = item->image().isNull();
    const int content
        = titled ? int(Fonts::textWidth(item->displayTitle(), Fonts::boldSystem(kTitleSize))) : item->image().width();
    // Content 10 wide would make 30 with its padding and is raised to 34; content 40 wide gives
    // 60.
    return std::max(kMinimumButtonWidth, content + 2 * kButtonPadding);
}

// A bordered bar button: a dark rounded plate, blue for the Done style.
Image plate(QSize size, bool done, bool pressed)
{
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // image.
    path.addRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    QLinearGradient fill(0, 0, 0, size.height());
    const QColor top = done ? QColor(70, 110, 190) : QColor(74, 76, 84);
    const QColor bottom = done ? QColor(30, 60, 140) : QColor(30, 31, 36);
    fill.setColorAt(0, pressed ? bottom : top);
    fill.setColorAt(1, pressed ? top.darker(130) : bottom);
    painter.setPen(QPen(QColor(8, 8, 10), 1));
    painter.setBrush(fill);
    painter.drawPath(path);
    return Image(pixels);
}
} // namespace

Toolbar::Toolbar(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
}

// Items owned by the bar go after it: they must not reach its lists on their way.
Toolbar::~Toolbar()
{
    // The keys are living items, since the destroyed handler takes out those that went earlier.
    for (BarButtonItem* item : views_.keys())
        item->disconnect(this);
}

void Toolbar::setItems(const QList<BarButtonItem*>& items, bool animated)
{
    for (BarButtonItem* shown : std::as_const(items_)) {
        if (!items.contains(shown) && views_.value(shown))
            views_.value(shown)->hide();
    }
    items_ = items;
    for (BarButtonItem* item : std::as_const(items_)) {
        if (isSpace(item))
            continue;
        QWidget* view = views_.value(item) ? views_.value(item).data() : makeView(item);
        // Read before show(): a view just made, or hidden by an earlier list, counts as appearing,
        // while one already on the bar does not fade in again.
        const bool appearing = view->isHidden();
        view->show();
        // Only a View has an alpha to animate; another kind of widget appears at once.
        auto* faded = qobject_cast<View*>(view);
        if (animated && appearing && faded) {
            faded->setAlpha(0.0);
            Animation(kItemsFadeSeconds).alpha(faded, 1.0).commit();
        }
    }
    // Comes last because the layout reads the widths of the views made above.
    layOutItems();
}

QWidget* Toolbar::viewForItem(BarButtonItem* item) const
{
    return items_.contains(item) ? views_.value(item).data() : nullptr;
}

QWidget* Toolbar::makeView(BarButtonItem* item)
{
    QWidget* view = item->customView();
    if (view) {
        view->setParent(this);
    } else {
        auto* button = new Button(this);
        button->setTitleFont(Fonts::boldSystem(kTitleSize));
        button->setTitleColor(Qt::white);
        if (item->image().isNull())
            button->setTitle(item->displayTitle());
        else
            button->setImage(item->image());
        button->resize(itemWidth(item), kButtonHeight);
        const bool done = item->style() == BarButtonItem::Style::Done;
        // The plates are drawn at the button's size, so the resize has to come first.
        button->setBackgroundImage(plate(button->size(), done, false));
        button->setBackgroundImage(plate(button->size(), done, true), Button::Highlighted);
        button->setEnabled(item->isEnabled());
        connect(button, &Button::touchUpInside, item, &BarButtonItem::trigger);
        // The button is the connection's context, so the connection ends with it. Only the enabled
        // state is read again on a change; title and image are read when the button is made.
        connect(item, &BarButtonItem::changed, button, [button, item] { button->setEnabled(item->isEnabled()); });
        view = button;
    }
    views_.insert(item, view);
    // By the time destroyed is emitted the item is no longer a whole BarButtonItem, so its pointer
    // serves here only as a key and must not be called through.
    connect(item, &QObject::destroyed, this, [this, item] {
        views_.remove(item);
        items_.removeAll(item);
    });
    return view;
}

Toolbar::Reach Toolbar::reachOf(const QList<BarButtonItem*>& items)
{
    // Widths 34 and 40, a flexible space, then 50 give left 6 + 34 + 8 + 40 = 88 and right 6 + 50
    // = 56. The spacing beside the flexible space counts to neither side, and without such a space
    // everything counts to the left.
    Reach reach{kEdgeMargin, kEdgeMargin};
    int* side = &reach.left;
    bool first = true;
    for (const BarButtonItem* item : items) {
        if (item->systemItem() == BarButtonItem::SystemItem::FlexibleSpace) {
            side = &reach.right;
            first = true;
            continue;
        }
        *side += (first ? 0 : kItemSpacing) + itemWidth(item);
        first = false;
    }
    return reach;
}

void Toolbar::layOutItems()
{
    int fixed = 2 * kEdgeMargin;
    int flexible = 0;
    for (int i = 0; i < items_.size(); ++i) {
        BarButtonItem* item = items_[i];
        if (i > 0)
            fixed += kItemSpacing;
        if (item->systemItem() == BarButtonItem::SystemItem::FlexibleSpace)
            ++flexible;
        else if (item->systemItem() == BarButtonItem::SystemItem::FixedSpace)
            fixed += int(item->width());
        else if (QWidget* view = views_.value(item))
            fixed += view->width();
    }
    // On a bar 320 wide, items of 60 and 80 around one flexible space fix 12 + 60 + 80 + 16 = 168,
    // so the space gets 152 and the last item ends at 314, the edge margin. When the items are too
    // wide the share is 0 and they run on past the right edge.
    const int share = flexible ? std::max(0, width() - fixed) / flexible : 0;
    int x = kEdgeMargin;
    for (int i = 0; i < items_.size(); ++i) {
        BarButtonItem* item = items_[i];
        if (i > 0)
            x += kItemSpacing;
        if (item->systemItem() == BarButtonItem::SystemItem::FlexibleSpace) {
            x += share;
        } else if (item->systemItem() == BarButtonItem::SystemItem::FixedSpace) {
            x += int(item->width());
        } else if (QWidget* view = views_.value(item)) {
            view->move(x, (height() - view->height()) / 2);
            x += view->width();
        }
    }
}
