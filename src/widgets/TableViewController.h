#pragma once

#include "platform/uikit/ViewController.h"
#include "widgets/GroupedTableView.h"

#include <QRect>
#include <QSize>

// A screen that is a grouped table, most often shown in a popover or a form sheet: a view of
// the given size holding the table, whose data source is the screen. A screen with more than
// the table adds its views in its own loadView, after the base's.
class TableViewController : public ViewController, public GroupedTableDataSource {
    Q_OBJECT
public:
    // Fixed: the view keeps its size. FollowsHost: the view follows its host's size.
    // FillsHost: it does, and the rows are built again for each new width.
    enum class Sizing { Fixed, FollowsHost, FillsHost };

    // Loads the view first.
    GroupedTableView* tableView();
    void reloadData();

protected:
    explicit TableViewController(QSize viewSize, Sizing sizing = Sizing::Fixed, QObject* parent = nullptr);

    void loadView() override;
    // Where the table lies in the view; all of it unless the screen puts something above.
    virtual QRect tableFrame(const QRect& bounds) const { return bounds; }
    // For the data source's answers, which the table asks for once the view is loaded.
    const GroupedTableView& loadedTableView() const { return *tableView_; }

private:
    QSize viewSize_;
    Sizing sizing_;
    GroupedTableView* tableView_ = nullptr;
};
