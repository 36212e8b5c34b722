#pragma once

#include "platform/uikit/Toolbar.h"

#include <QLatin1String>
#include <QList>

class BarButtonItem;
class Button;

// The bar that slides in under the master toolbar while a group is open: the group's title
// in the middle and its one item set (start channel, save as fixture, show all). It waits just
// above the visible area until the tracks list slides it down; a dark line marks its bottom.
class GroupToolbar : public Toolbar {
    Q_OBJECT
public:
    static constexpr int kTitleWidth = 340;
    static constexpr QLatin1String kShowAllTitle{"Show All"};

    explicit GroupToolbar(int width, QWidget* parent = nullptr);

    QList<BarButtonItem*> groupItems() const { return items(); }
    Button* groupTitleButton() const { return groupTitleButton_; }
    BarButtonItem* startChannelButton() const { return startChannelButton_; }
    BarButtonItem* saveButton() const { return saveButton_; }
    BarButtonItem* showAllButton() const { return showAllButton_; }

protected:
    void draw(QPainter& painter) override;

private:
    Button* groupTitleButton_ = nullptr;
    BarButtonItem* startChannelButton_ = nullptr;
    BarButtonItem* saveButton_ = nullptr;
    BarButtonItem* showAllButton_ = nullptr;
};
