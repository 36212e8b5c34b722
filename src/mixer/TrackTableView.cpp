/*
 * Builds one cell per entry and keeps cells, delete buttons and grips in three parallel lists,
 * where the index is the row number. Every insertion, removal or move must treat the three alike.
 * Handlers hold the cell and look its row up when they run, because deletes and moves shift the
 * numbers. The entries themselves are not changed here: a delete tap only asks through a signal
 * and the row goes when deleteRow or a reload follows, while a dropped row moves first and is
 * reported afterwards.
 */
#include "mixer/TrackTableView.h"

#include "mixer/OutputGroupItemTableCell.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackValueDisplay.h"
#include "widgets/RowDeleteButton.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
constexpr QRect kDeleteFrame{218, 14, 64, 34};
constexpr QRect kGripFrame{286, 9, 30, 44};
const QColor kGripColor(150, 150, 156);
constexpr int kGripLines = 3;
constexpr int kGripLineGap = 6;
constexpr int kGripLineInset = 6;

// The reorder grip of a row in edit mode: three grey lines; a drag on it carries the row.
class RowGrip : public View {
public:
    using Drag = std::function<void(double grabY, double fingerY)>;
    RowGrip(QWidget* cell, Drag drag, std::function<void()> drop)
        : View(kGripFrame, cell)
        , drag_(std::move(drag))
        , drop_(std::move(drop))
    {
    }

    void touchesBegan(const Touches& touches) override { grabY_ = fingerY(touches); }
    void touchesMoved(const Touches& touches) override { drag_(grabY_, fingerY(touches)); }
    void touchesEnded(const Touches&) override { drop_(); }
    // A cancelled touch drops the row as well, so it is not left hanging between two places.
    void touchesCancelled(const Touches&) override { drop_(); }

protected:
    void draw(QPainter& painter) override
    {
        // Starting one gap above the middle centres the three lines: at a height of 44 they lie at
        // 16, 22 and 28.
        const int top = height() / 2 - kGripLineGap;
        for (int line = 0; line < kGripLines; ++line) {
            const int y = top + line * kGripLineGap;
            painter.fillRect(QRect(kGripLineInset, y, width() - 2 * kGripLineInset, 2), kGripColor);
        }
    }

private:
    // Where the finger is in the table's content, which the rows do not move.
    double fingerY(const Touches& touches) const
    {
        // The grip's parent is the cell and the cell's parent is the content view, so this holds
        // only while a grip sits directly on its cell.
        return touches.front().locationInView(parentWidget()->parentWidget()).y();
    }

    Drag drag_;
    std::function<void()> drop_;
    double grabY_ = 0.0;
};
} // namespace

TrackTableView::TrackTableView(const QRect& frame, Entries entries, QWidget* parent)
    : ScrollView(frame, parent)
    , entries_(std::move(entries))
{
    setBackgroundColor(Qt::white);
}

void TrackTableView::reloadData()
{
    // However many reloads arrive while the table is hidden, they leave one flag and cost one
    // rebuild.
    rowsOutOfDate_ = isHidden();
    if (!rowsOutOfDate_)
        rebuildRows();
}

void TrackTableView::setVisible(bool visible)
{
    // The view is shown first because reloadData checks isHidden() and would otherwise only set
    // the flag again.
    ScrollView::setVisible(visible);
    if (visible && rowsOutOfDate_)
        reloadData();
}

void TrackTableView::rebuildRows()
{
    // A reload may come from a row's own tap, so the old rows go on a later pass; hidden at
    // once, they neither show nor take a touch meanwhile.
    for (OutputItemTableCell* cell : cells_) {
        cell->hide();
        cell->deleteLater();
    }
    // Once the lists are empty, rowOf gives -1 for an old cell, so a late signal or drag from it
    // does nothing.
    cells_.clear();
    deleteButtons_.clear();
    grips_.clear();
    const bool raw = TrackValueDisplay::showsRawValues();
    for (const TrackItem& item : entries_()) {
        const auto content = TrackListRowContent::of(item, raw);
        // Row numbers count only the entries that have content.
        if (!content)
            continue;
        OutputItemTableCell* cell = content->isGroup ? new OutputGroupItemTableCell(kGroupCellIdentifier, contentView())
                                                     : new OutputItemTableCell(kTrackCellIdentifier, contentView());
        cell->setContent(*content, item);
        cell->setEditing(editing_, false);
        connect(cell, &OutputItemTableCell::tapped, this, [this, cell] {
            if (const int row = rowOf(cell); row >= 0)
                emit rowChosen(row);
        });
        auto* remove = new RowDeleteButton(kDeleteFrame, cell);
        remove->setVisible(editing_);
        connect(remove, &Control::touchUpInside, this, [this, cell] {
            if (const int row = rowOf(cell); row >= 0)
                emit deleteRequested(row);
        });
        auto* grip = new RowGrip(
            cell, [this, cell](double grabY, double fingerY) { dragRow(cell, grabY, fingerY); },
            [this, cell] { dropRow(cell); });
        grip->setVisible(editing_);
        cell->show();
        cells_.push_back(cell);
        deleteButtons_.push_back(remove);
        grips_.push_back(grip);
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
    // The request may come from the cell's own delete button, so the cell must outlive this call.
    // Its button and grip are its children and go with it.
    cells_[row]->deleteLater();
    cells_.erase(cells_.begin() + row);
    deleteButtons_.erase(deleteButtons_.begin() + row);
    grips_.erase(grips_.begin() + row);
    layoutRows();
}

void TrackTableView::setEditing(bool editing, bool animated)
{
    // Kept so that rows built by a later reload start in the same mode.
    editing_ = editing;
    for (int row = 0; row < int(cells_.size()); ++row) {
        cells_[row]->setEditing(editing, animated);
        deleteButtons_[row]->setVisible(editing);
        grips_[row]->setVisible(editing);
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

View* TrackTableView::gripForRow(int row) const
{
    return row >= 0 && row < int(grips_.size()) ? grips_[row] : nullptr;
}

int TrackTableView::rowOf(const OutputItemTableCell* cell) const
{
    const auto found = std::find(cells_.begin(), cells_.end(), cell);
    return found != cells_.end() ? int(found - cells_.begin()) : -1;
}

// The row follows the finger up and down, above the others.
void TrackTableView::dragRow(OutputItemTableCell* cell, double grabY, double fingerY)
{
    const int row = rowOf(cell);
    if (row < 0)
        return;
    cell->raise();
    // The offset is added to the row's resting place, not to its last frame, so moves do not add
    // up. Row 2 grabbed at 150 with the finger now at 215 gets its top at 124 + 65 = 189.
    View::setFrameOf(cell, QRect(0, row * kRowHeight + int(fingerY - grabY), width(), kRowHeight));
}

// Let go, the row takes the place nearest to where it is; the rest close up behind it.
void TrackTableView::dropRow(OutputItemTableCell* cell)
{
    const int from = rowOf(cell);
    if (from < 0)
        return;
    // A top of 189 gives 189 / 62 = 3.05, so row 3. A row dragged past either end takes the first
    // or last place; the clamp has a valid range because a found cell means at least one row.
    const int nearest = int(std::lround(double(cell->geometry().top()) / kRowHeight));
    const int to = std::clamp(nearest, 0, numberOfRows() - 1);
    if (to != from) {
        // The target is the index after removal: moving 0 to 2 in A B C D gives B C A D. The
        // lambda is generic because the lists hold different pointer types.
        auto moveEntry = [from, to](auto& list) {
            const auto entry = list[size_t(from)];
            list.erase(list.begin() + from);
            list.insert(list.begin() + to, entry);
        };
        moveEntry(cells_);
        moveEntry(deleteButtons_);
        moveEntry(grips_);
    }
    // Needed even when the place is unchanged, since the drag left the cell off its row.
    layoutRows();
    // Sent last, so a listener that reloads the table at once finds the lists and frames settled.
    if (to != from)
        emit moveRequested(from, to);
}
