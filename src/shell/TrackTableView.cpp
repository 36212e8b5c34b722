/*
 * Turns the track items supplied by a callback into a scrolling stack of cells, and reports taps
 * and delete presses as row numbers. reloadData discards the old cells and builds new ones, then
 * layoutRows places them. cells_ and deleteButtons_ run in parallel, so a row number means the
 * same in both. A delete press just emits a signal; the row goes when deleteRow is called.
 */
#include "shell/TrackTableView.h"

#include "mixer/OutputGroupItemTableCell.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackValueDisplay.h"
#include "widgets/RowDeleteButton.h"

#include <algorithm>

namespace {
constexpr QRect kDeleteFrame{246, 14, 64, 34};
} // namespace

TrackTableView::TrackTableView(const QRect& frame, Entries entries, QWidget* parent)
    : ScrollView(frame, parent)
    , entries_(std::move(entries))
{
    setBackgroundColor(Qt::white);
}

void TrackTableView::reloadData()
{
    for (OutputItemTableCell* cell : cells_)
        cell->deleteLater();
    cells_.clear();
    deleteButtons_.clear();
    const bool raw = TrackValueDisplay::showsRawValues();
    for (const TrackItem& item : entries_()) {
        const auto content = TrackListRowContent::of(item, raw);
        // An item that yields no content gets no cell, so row numbers count cells and can fall
        // behind the positions in the entries.
        if (!content)
            continue;
        OutputItemTableCell* cell = content->isGroup ? new OutputGroupItemTableCell(kGroupCellIdentifier, contentView())
                                                     : new OutputItemTableCell(kTrackCellIdentifier, contentView());
        cell->setContent(*content, item);
        cell->setEditing(editing_, false);
        connect(cell, &OutputItemTableCell::tapped, this, [this, cell] {
            // The row is looked up at tap time because deleteRow moves later cells up, which would
            // make a captured number stale. A cell already dropped from cells_ but still awaiting
            // deletion emits nothing.
            const auto found = std::find(cells_.begin(), cells_.end(), cell);
            if (found != cells_.end())
                emit rowChosen(int(found - cells_.begin()));
        });
        auto* remove = new RowDeleteButton(kDeleteFrame, cell);
        remove->setVisible(editing_);
        connect(remove, &Control::touchUpInside, this, [this, cell] {
            const auto found = std::find(cells_.begin(), cells_.end(), cell);
            if (found != cells_.end())
                emit deleteRequested(int(found - cells_.begin()));
        });
        cell->show();
        cells_.push_back(cell);
        deleteButtons_.push_back(remove);
    }
    layoutRows();
}

void TrackTableView::layoutRows()
{
    for (int row = 0; row < int(cells_.size()); ++row)
        View::setFrameOf(cells_[row], QRect(0, row * kRowHeight, width(), kRowHeight));
    setContentSize(QSize(width(), int(cells_.size()) * kRowHeight));
}

void TrackTableView::deleteRow(int row)
{
    if (row < 0 || row >= int(cells_.size()))
        return;
    // deleteLater keeps the cell alive until control returns to the event loop, so this may run
    // while a signal from the cell is still being delivered.
    cells_[row]->deleteLater();
    cells_.erase(cells_.begin() + row);
    deleteButtons_.erase(deleteButtons_.begin() + row);
    layoutRows();
}

void TrackTableView::setEditing(bool editing, bool animated)
{
    // Kept so that cells built by a later reloadData start in the same mode.
    editing_ = editing;
    for (int row = 0; row < int(cells_.size()); ++row) {
        cells_[row]->setEditing(editing, animated);
        deleteButtons_[row]->setVisible(editing);
    }
}

void TrackTableView::deselectAll()
{
    for (OutputItemTableCell* cell : cells_)
        cell->setSelected(false, false);
}

OutputItemTableCell* TrackTableView::cellForRow(int row) const
{
    return row >= 0 && row < int(cells_.size()) ? cells_[row] : nullptr;
}

Button* TrackTableView::deleteButtonForRow(int row) const
{
    return row >= 0 && row < int(deleteButtons_.size()) ? deleteButtons_[row] : nullptr;
}
