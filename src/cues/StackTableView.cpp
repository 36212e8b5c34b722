/*
 * Keeps one cell per row in a vector and derives the row count, the row geometry and the range
 * checks from it. A reload discards the cells and editing controls, asks the data source for new
 * cells and lays them out; layout also creates the editing controls when that mode is on. Taps,
 * deletions and drops are passed to the data source, which owns the items, so the list does not
 * reorder or remove cells itself. A drag runs through beginReorder, reorderTo and endReorder,
 * sharing the dragged row and its target.
 */
#include "cues/StackTableView.h"

#include "cues/StackTableViewCell.h"
#include "platform/uikit/Button.h"
#include "widgets/RowDeleteButton.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int kDeleteControlSize = 24;
constexpr QColor kDeleteRed{200, 30, 30};

// The round minus of a row in editing mode.
class DeleteControl : public Button {
public:
    using Button::Button;

protected:
    void draw(QPainter& painter) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(kDeleteRed);
        painter.drawEllipse(QRectF(bounds()).adjusted(2, 2, -2, -2));
        // At a size of 24 the disc spans 2 to 22 and the bar 7 to 17, at height 12.
        const qreal middle = height() / 2.0;
        painter.drawLine(QPointF(7, middle), QPointF(width() - 7, middle));
    }
};

// The grip at the right end of a row in editing mode; dragging it moves the row.
class ReorderControl : public View {
public:
    ReorderControl(StackTableView& table, int row, QWidget* parent)
        : View(parent)
        , table_(table)
        , row_(row)
    {
    }

    void touchesBegan(const Touches&) override { table_.beginReorder(row_); }
    void touchesMoved(const Touches& touches) override
    {
        table_.reorderTo(int(touches.front().locationInView(table_.contentView()).y()));
    }
    void touchesEnded(const Touches&) override { table_.endReorder(); }
    // A cancelled drag must end too, or the list would still hold a dragged row and the cell would
    // stay off its slot.
    void touchesCancelled(const Touches&) override { table_.endReorder(); }

protected:
    void draw(QPainter& painter) override
    {
        painter.setPen(QPen(QColor(170, 170, 170), 2));
        const int middle = height() / 2;
        for (int line = -6; line <= 6; line += 6)
            painter.drawLine(10, middle + line, width() - 10, middle + line);
    }

private:
    StackTableView& table_;
    // Fixed at creation; it stays right because a reload replaces the controls along with the
    // rows.
    int row_;
};

// Hides the widget at once because deleteLater acts only back in the event loop, and until then
// the old widget would show among its replacements. Null is accepted, as there is often no delete
// confirmation.
void discard(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}
} // namespace

StackTableView::StackTableView(const QRect& frame, QWidget* parent)
    : ScrollView(frame, parent)
    , watcher_(StackTableViewCell::kLongPressSeconds)
{
}

void StackTableView::touchesBegan(const Touches& touches)
{
    touchPoint_ = touches.front().locationInView(contentView());
    // Content coordinates, like the touch point, so scrolling does not matter. With no rows the
    // rectangle is empty and contains nothing, which sends a touch anywhere to the hold below.
    // Touches on rows start no hold here, since the cell times its own.
    const QRect rows(QPoint(0, 0), QSize(width(), numberOfRows() * kRowHeight));
    if (rows.contains(touchPoint_.toPoint())) {
        ScrollView::touchesBegan(touches);
        return;
    }
    watcher_.start([this] {
        watcher_.dropTouchDownTime();
        launchMenuController();
    });
}

void StackTableView::touchesMoved(const Touches& touches)
{
    watcher_.abandon();
    ScrollView::touchesMoved(touches);
}

void StackTableView::touchesEnded(const Touches& touches)
{
    ScrollView::touchesEnded(touches);
    watcher_.abandon();
    watcher_.dropTouchDownTime();
}

StackTableView::~StackTableView() = default;

void StackTableView::reloadData()
{
    // A reload often runs inside a touch handler of the row or control it replaces, so the
    // old ones go once that handler has returned.
    for (View* control : editingControls_)
        discard(control);
    editingControls_.clear();
    discard(std::exchange(deleteConfirmation_, nullptr));
    for (TableViewCell* cell : cells_)
        discard(cell);
    cells_.clear();
    const int rows = dataSource_ ? dataSource_->numberOfRows() : 0;
    for (int row = 0; row < rows; ++row) {
        TableViewCell* cell = dataSource_->cellForRow(*this, row);
        cell->setParent(contentView());
        // Puts the new cell beneath the content view's other children, so overlays placed there
        // stay visible above the rows.
        cell->lower();
        cell->show();
        cells_.push_back(cell);
    }
    layoutRows();
}

TableViewCell* StackTableView::cellForRow(int row) const
{
    return row >= 0 && row < numberOfRows() ? cells_[size_t(row)] : nullptr;
}

// Gives -1 for a cell that a reload has already replaced; tapRow ignores that value.
int StackTableView::rowOfCell(const TableViewCell* cell) const
{
    const auto found = std::find(cells_.begin(), cells_.end(), cell);
    return found != cells_.end() ? int(found - cells_.begin()) : -1;
}

QRect StackTableView::rectForRow(int row) const
{
    return QRect(0, row * kRowHeight, width(), kRowHeight);
}

void StackTableView::setBottomInset(int inset)
{
    bottomInset_ = inset;
    layoutRows();
}

// The flag must change before the reload, whose layout reads it. Fresh cells are needed on leaving
// the mode as well, because layoutRows sets the content view's frame only while editing.
void StackTableView::setEditing(bool editing)
{
    editing_ = editing;
    reloadData();
}

void StackTableView::tapRow(int row)
{
    if (row >= 0 && row < numberOfRows() && !editing_ && dataSource_)
        dataSource_->didSelectRow(row);
}

void StackTableView::deleteRow(int row)
{
    if (row >= 0 && row < numberOfRows() && dataSource_)
        dataSource_->commitDelete(row);
}

void StackTableView::moveRow(int from, int to)
{
    if (from >= 0 && from < numberOfRows() && to >= 0 && to < numberOfRows() && dataSource_)
        dataSource_->moveRow(from, to);
}

void StackTableView::scrollToRow(int row, bool animated)
{
    const QRect target = rectForRow(row);
    const QRect visible(contentOffset(), size());
    if (visible.contains(target))
        return;
    // A row above the view is aligned to the top, otherwise to the bottom. QRect's bottom is the
    // last pixel inside, hence the + 1: row 10 covers 730 to 802, so a view 400 high scrolls to
    // 803 - 400 = 403.
    const int y = target.top() < visible.top() ? target.top() : target.bottom() + 1 - height();
    setContentOffset(clampedOffset(QPoint(0, y)), animated);
}

void StackTableView::beginReorder(int row)
{
    reorderingRow_ = row;
    reorderTarget_ = row;
    if (TableViewCell* cell = cellForRow(row))
        cell->raise();
}

void StackTableView::reorderTo(int y)
{
    if (reorderingRow_ < 0)
        return;
    // The row under the finger is the target, while the cell is centred on the finger. With five
    // rows, y = 200 gives target 2 and a cell top of 164; the clamps keep them within 0 to 4 and 0
    // to 292.
    reorderTarget_ = std::clamp(y / kRowHeight, 0, numberOfRows() - 1);
    if (TableViewCell* cell = cellForRow(reorderingRow_))
        cell->move(0, std::clamp(y - kRowHeight / 2, 0, (numberOfRows() - 1) * kRowHeight));
}

void StackTableView::endReorder()
{
    // Cleared before the data source is called, so a second end does nothing and a reload during
    // the move finds no drag in progress.
    const int from = std::exchange(reorderingRow_, -1);
    if (from < 0)
        return;
    // The data source reloads the list in its new order.
    moveRow(from, reorderTarget_);
    // Returns the dragged cell to its slot if the move brought no reload.
    layoutRows();
}

void StackTableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    layoutRows();
}

void StackTableView::layoutRows()
{
    setContentSize(QSize(width(), numberOfRows() * kRowHeight + bottomInset_));
    for (int row = 0; row < numberOfRows(); ++row) {
        auto* cell = cells_[size_t(row)];
        View::setFrameOf(cell, rectForRow(row));
        // The content keeps clear of both controls: at a width of 400 it starts at 32 and is 328
        // wide.
        if (editing_)
            cell->contentView()->setFrame(
                QRect(kEditingIndent, 0, width() - kEditingIndent - kReorderWidth, kRowHeight));
        if (auto* stackCell = qobject_cast<StackTableViewCell*>(cell))
            stackCell->layoutContent(editing_);
        if (editing_)
            placeEditingControls(row);
    }
}

void StackTableView::placeEditingControls(int row)
{
    // Each row owns two neighbouring entries, delete control then grip: row 3 has 6 and 7. Missing
    // pairs are appended, so rows must be visited in ascending order from 0, as layoutRows does.
    // Later layouts only move the existing pair.
    const size_t first = size_t(row) * 2;
    if (editingControls_.size() <= first) {
        auto* remove = new DeleteControl(contentView());
        connect(remove, &Button::touchUpInside, this, [this, row] { confirmDelete(row); });
        editingControls_.push_back(remove);
        editingControls_.push_back(new ReorderControl(*this, row, contentView()));
        for (size_t i = first; i < first + 2; ++i)
            editingControls_[i]->show();
    }
    const QRect rect = rectForRow(row);
    editingControls_[first]->setFrame(
        QRect(4, rect.center().y() - kDeleteControlSize / 2, kDeleteControlSize, kDeleteControlSize));
    editingControls_[first + 1]->setFrame(
        QRect(rect.right() + 1 - kReorderWidth, rect.top(), kReorderWidth, kRowHeight));
}

// Replaces any earlier confirmation, so at most one row offers "Delete" at a time. The button
// stands 4 pixels left of the reorder grip.
void StackTableView::confirmDelete(int row)
{
    discard(deleteConfirmation_);
    const QRect rect = rectForRow(row);
    deleteConfirmation_
        = new RowDeleteButton(QRect(QPoint(rect.right() + 1 - kReorderWidth - RowDeleteButton::kSize.width() - 4,
                                        rect.center().y() - RowDeleteButton::kSize.height() / 2),
                                  RowDeleteButton::kSize),
            contentView());
    connect(deleteConfirmation_, &Button::touchUpInside, this, [this, row] { deleteRow(row); });
    deleteConfirmation_->show();
}
