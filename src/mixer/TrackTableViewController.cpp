/*
 * Shows the lent table as the screen's view and, on destruction, hides and unparents it before
 * clearing the view, so the table is not destroyed with it.
 */
#include "mixer/TrackTableViewController.h"

#include "mixer/TrackTableView.h"

TrackTableViewController::TrackTableViewController(TrackTableView* table, const QString& title, QSize popoverSize)
    : table_(table)
{
    setTitle(title);
    setContentSizeForViewInPopover(popoverSize);
}

TrackTableViewController::~TrackTableViewController()
{
    if (!table_)
        return;
    table_->hide();
    table_->setParent(nullptr);
    setView(nullptr);
}

void TrackTableViewController::loadView()
{
    table_->show();
    setView(table_);
}
