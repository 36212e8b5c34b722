/*
 * Builds the root view and its table when the view is loaded; tableView() goes through view()
 * before reading the pointer, and reloadData() goes through tableView(), so both work on a screen
 * not yet shown.
 */
#include "widgets/TableViewController.h"

#include "platform/uikit/Autoresizing.h"

namespace {
constexpr int kFlexibleSize = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
} // namespace

TableViewController::TableViewController(QSize viewSize, Sizing sizing, QObject* parent)
    : ViewController(parent)
    , viewSize_(viewSize)
    , sizing_(sizing)
{
}

void TableViewController::loadView()
{
    auto* root = new View(QRect(QPoint(), viewSize_));
    // A Fixed root gets no mask here, yet the table still follows the root if that is resized.
    if (sizing_ != Sizing::Fixed)
        root->setAutoresizingMask(kFlexibleSize);
    tableView_ = new GroupedTableView(tableFrame(root->rect()), root);
    tableView_->setAutoresizingMask(kFlexibleSize);
    tableView_->setDataSource(this);
    tableView_->setRebuildsOnWidthChange(sizing_ == Sizing::FillsHost);
    tableView_->show();
    setView(root);
}

GroupedTableView* TableViewController::tableView()
{
    view();
    return tableView_;
}

void TableViewController::reloadData()
{
    tableView()->reloadData();
}
