/*
 * Lays out a file list from its data source and passes taps and delete presses back to it.
 * reloadData drops the built views and makes new ones from top to bottom, carrying y through
 * titles, rows and footers; a new width or a change of edit mode ends up there too. Lookups and
 * taps use rows_, the record of the last build, rather than the data source. The owner must
 * therefore reload after its data changes, or the row numbers no longer match.
 */
#include "files/FileTableView.h"

#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableViewCell.h"
#include "widgets/RowDeleteButton.h"

#include <QPainter>

namespace {
constexpr int kSectionGap = 10;
constexpr int kTitleHeight = 36;
constexpr int kFooterHeight = 26;
const QColor kBackground(197, 204, 212);
const QColor kStripe(203, 210, 218);
const QColor kGroupBorder(171, 171, 171);
const QColor kSectionTextColour(76, 86, 108);
} // namespace

FileTableView::FileTableView(const QRect& frame, QWidget* parent)
    : ScrollView(frame, parent)
{
}

// Later, not at once: a reload often runs from a touch of the very cell or button that goes.
void FileTableView::clear()
{
    for (const Row& row : rows_) {
        // Hidden at once, because the old views stay in the content view until the event loop
        // deletes them. Delete buttons are children of their cells and go with them.
        row.cell->hide();
        row.cell->deleteLater();
    }
    for (View* view : decorations_) {
        view->hide();
        view->deleteLater();
    }
    rows_.clear();
    decorations_.clear();
}

int FileTableView::addSectionText(const QString& text, int y, bool header)
{
    // A missing title takes no height, so the next item moves up into its place.
    if (text.isEmpty())
        return y;
    const int height = header ? kTitleHeight : kFooterHeight;
    auto* label = new Label(QRect(kGroupInset + 10, y, width() - 2 * kGroupInset - 20, height), contentView());
    label->setText(text);
    label->setFont(header ? Fonts::boldSystem(17) : Fonts::system(15));
    label->setTextColor(kSectionTextColour);
    label->setTextAlignment(header ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignTop);
    label->show();
    decorations_.push_back(label);
    return y + height;
}

void FileTableView::addRow(int section, int row, int y, int width)
{
    TableViewCell* cell = dataSource_->cellForRow(section, row);
    cell->setParent(contentView());
    // The cell chooses its own height and the table sets just the width, so rows may differ in
    // height.
    cell->setFrame(QRect(kGroupInset, y, width, cell->height()));
    cell->show();
    Button* deleteButton = nullptr;
    if (editing_ && dataSource_->canEditRow(section, row)) {
        const QPoint origin(width - RowDeleteButton::kSize.width() - 8, (cell->height() - RowDeleteButton::kSize.height()) / 2);
        deleteButton = new RowDeleteButton(QRect(origin, RowDeleteButton::kSize), cell);
        // The button remembers the numbers its row had when built. Once a row is deleted, the
        // table needs a reload before another button is pressed.
        connect(deleteButton, &Button::touchUpInside, this, [this, section, row] {
            if (dataSource_)
                dataSource_->commitDeleteRow(section, row);
        });
        deleteButton->show();
    }
    rows_.push_back({section, row, cell, deleteButton});
}

void FileTableView::reloadData()
{
    // Cleared before the check for a data source, so a table without one ends up empty.
    clear();
    builtWidth_ = width();
    if (!dataSource_)
        return;
    int y = 0;
    const int groupWidth = width() - 2 * kGroupInset;
    for (int section = 0; section < dataSource_->numberOfSections(); ++section) {
        // For a lone section with header, footer and two rows of 44: the title starts at 10, the
        // rows at 46 and end at 134, the footer runs from 138 to 164, and the content is 174 high.
        y = addSectionText(dataSource_->titleForHeader(section), y + kSectionGap, true);
        const int rows = dataSource_->numberOfRows(section);
        if (rows > 0) {
            // Created before the rows but sized after them, when their total height is known.
            auto* border = new View(QRect(), contentView());
            border->setBackgroundColor(kGroupBorder);
            border->show();
            decorations_.push_back(border);
            const int top = y;
            for (int row = 0; row < rows; ++row) {
                addRow(section, row, y, groupWidth);
                y += rows_.back().cell->height();
            }
            // One pixel larger than the rows on each side; lowered behind them, it shows as a thin
            // outline.
            border->setFrame(QRect(kGroupInset - 1, top - 1, groupWidth + 2, y - top + 2));
            border->lower();
        }
        y = addSectionText(dataSource_->titleForFooter(section), y + 4, false);
    }
    setContentSize(QSize(width(), y + kSectionGap));
    // The new content may be shorter than the old, so the scroll position is brought back into
    // range, after the new size is set.
    setContentOffset(clampedOffset(contentOffset()));
}

TableViewCell* FileTableView::cellForRow(int section, int row) const
{
    for (const Row& entry : rows_) {
        if (entry.section == section && entry.row == row)
            return entry.cell;
    }
    return nullptr;
}

Button* FileTableView::deleteButtonForRow(int section, int row) const
{
    for (const Row& entry : rows_) {
        if (entry.section == section && entry.row == row)
            return entry.deleteButton;
    }
    return nullptr;
}

int FileTableView::numberOfRows(int section) const
{
    return int(std::count_if(rows_.begin(), rows_.end(), [section](const Row& row) { return row.section == section; }));
}

void FileTableView::selectRow(int section, int row)
{
    if (!dataSource_ || editing_ || !dataSource_->canSelectRow(section, row))
        return;
    // The cell is marked before the data source is told, since its answer may reload the table and
    // discard the cell.
    if (TableViewCell* cell = cellForRow(section, row))
        cell->setSelected(true, false);
    dataSource_->didSelectRow(section, row);
}

void FileTableView::deselectAll()
{
    for (const Row& row : rows_)
        row.cell->setSelected(false, true);
}

void FileTableView::setEditing(bool editing)
{
    if (editing_ == editing)
        return;
    editing_ = editing;
    reloadData();
}

void FileTableView::touchesEnded(const Touches& touches)
{
    // Read before the base class handles the end of the touch, which may reset the dragging state.
    const bool tapped = !isDragging();
    ScrollView::touchesEnded(touches);
    // Turning scrolling off also turns off selection by tap.
    if (!tapped || !isScrollEnabled())
        return;
    const QPoint point = touches.front().locationInView(contentView()).toPoint();
    for (const Row& row : rows_) {
        if (row.cell->frame().contains(point)) {
            selectRow(row.section, row.row);
            // Leaves the loop at once: selecting may reload the table, which changes rows_ while
            // it is being walked.
            return;
        }
    }
}

void FileTableView::draw(QPainter& painter)
{
    painter.fillRect(rect(), kBackground);
    for (int x = 0; x < width(); x += 7)
        painter.fillRect(QRect(x, 0, 3, height()), kStripe);
}

void FileTableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // Compares with the width of the last build, so changes in height alone do not rebuild the
    // rows.
    if (dataSource_ && width() != builtWidth_)
        reloadData();
}
