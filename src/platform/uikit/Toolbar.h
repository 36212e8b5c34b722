#pragma once

#include "platform/uikit/View.h"

#include <QList>
#include <QMap>
#include <QPointer>

class BarButtonItem;
class Button;

// A bar of items laid out from left to right: a fixed space takes its width, a flexible
// space shares what the others leave, an item with a view of its own shows that view at its
// size, and any other item shows as a bar button. The bar shows one list of items at a time;
// an item may belong to several lists, and its view is made once and kept.
class Toolbar : public View {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr int kEdgeMargin = 6;
    static constexpr int kItemSpacing = 8;
    static constexpr double kItemsFadeSeconds = 0.2;

    explicit Toolbar(const QRect& frame, QWidget* parent = nullptr);
    ~Toolbar() override;

    QList<BarButtonItem*> items() const { return items_; }
    // Shows these items in place of the ones shown; animated, the new views fade in.
    void setItems(const QList<BarButtonItem*>& items, bool animated);
    // The view that shows an item of the current list, or null.
    QWidget* viewForItem(BarButtonItem* item) const;

    // How far a list of items reaches in from each edge of the bar when its flexible space is
    // empty: the items before it from the left edge, those after it from the right edge (edge
    // margins, fixed spaces and the spacing between items included).
    struct Reach {
        int left = 0;
        int right = 0;
    };
    static Reach reachOf(const QList<BarButtonItem*>& items);

protected:
    void layoutSubviews() override { layOutItems(); }

private:
    QWidget* makeView(BarButtonItem* item);
    void layOutItems();

    QList<BarButtonItem*> items_;
    QMap<BarButtonItem*, QPointer<QWidget>> views_;
};
