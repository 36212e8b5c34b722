#pragma once

#include "platform/uikit/ViewController.h"

#include <QPointer>
#include <QSize>

class TrackTableView;

// A screen of the track list: one table, at the popover's size. The table is the presenter's
// and outlives the screen, which is made afresh each time the list is pushed.
class TrackTableViewController : public ViewController {
public:
    TrackTableViewController(TrackTableView* table, const QString& title, QSize popoverSize);
    ~TrackTableViewController() override;

protected:
    void loadView() override;

private:
    QPointer<TrackTableView> table_;
};
