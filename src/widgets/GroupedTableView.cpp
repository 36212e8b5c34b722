/*
 * Stacks the data source's cells, section texts and group borders down the content view in one
 * pass, with y as the running position. The pass fills rows_, and lookups, taps, swipes and
 * scrolling to a row read that list rather than the data source. Edit mode, a new header and,
 * where asked for, a new width go through the same full rebuild, so cell pointers last only until
 * the next reload. For touches, the beginning stores the start point and the end decides between
 * dismissing a shown "Delete", a swipe and a tap.
 */
#include "widgets/GroupedTableView.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableViewCell.h"
#include "widgets/RowDeleteButton.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSectionGap = 10;
constexpr int kTitleHeight = 36;
constexpr int kCompactTitleHeight = 19;
constexpr int kFooterGap = 4;
constexpr int kTitleFontSize = 17;
constexpr int kCompactTitleFontSize = 15;
constexpr int kFooterLineHeight = 20;
const QColor kBackground(197, 204, 212);
const QColor kStripe(203, 210, 218);
const QColor kGroupBorder(171, 171, 171);
const QColor kSectionTextColour(76, 86, 108);
constexpr int kDeleteButtonMargin = 8;
} // namespace

GroupedTableView::GroupedTableView(const QRect& frame, QWidget* parent)
    : ScrollView(frame, parent)
{
}

// Later, not at once: a reload often runs from a touch or a control event of the very cell
// that goes.
void GroupedTableView::clear()
{
    hideDeleteConfirmation();
    // deleteLater leaves the widgets alive until the event loop runs, so they are hidden first;
    // otherwise the old cells would still show among the new ones. The header view is in neither
    // list and survives.
    for (const Row& row : rows_) {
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

// Returns the y just below the text. An empty text makes no label and takes no height.
int GroupedTableView::addSectionText(const QString& text, int y, bool header)
{
    if (text.isEmpty())
        return y;
    // A closing newline starts no further line: "a\nb" and "a\nb\n" both count 2, which makes a
    // footer 2 * 20 + 6 = 46 high.
    const int lines = int(text.count('\n')) + (text.endsWith('\n') ? 0 : 1);
    const int titleHeight = compactSections_ ? kCompactTitleHeight : kTitleHeight;
    const int height = header ? titleHeight : lines * kFooterLineHeight + 6;
    auto* label = new Label(QRect(kGroupInset + 10, y, width() - 2 * kGroupInset - 20, height), contentView());
    label->setText(text.trimmed());
    label->setFont(
        header ? Fonts::boldSystem(compactSections_ ? kCompactTitleFontSize : kTitleFontSize) : Fonts::system(15));
    label->setTextColor(kSectionTextColour);
    label->setTextAlignment(header ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignTop);
    label->show();
    decorations_.push_back(label);
    return y + height;
}

void GroupedTableView::addRow(int section, int row, int y, int width)
{
    TableViewCell* cell = dataSource_->cellForRow(section, row);
    cell->setParent(contentView());
    // Only the width is imposed; the cell keeps the height the data source gave it, and reloadData
    // advances y by that height.
    cell->setFrame(QRect(kGroupInset, y, width, cell->height()));
    cell->show();
    const bool deletable = editing_ && dataSource_->canEditRow(section, row);
    rows_.push_back({section, row, cell, deletable ? addEditDeleteButton(section, row, cell, width) : nullptr});
}

// The button is a child of the cell, so its position is in cell coordinates and it is hidden and
// deleted along with the cell.
Button* GroupedTableView::addEditDeleteButton(int section, int row, TableViewCell* cell, int width)
{
    const QPoint origin(width - RowDeleteButton::kSize.width() - kDeleteButtonMargin,
        (cell->height() - RowDeleteButton::kSize.height()) / 2);
    Button* button = new RowDeleteButton(QRect(origin, RowDeleteButton::kSize), cell);
    // The captured indices stay right because a reload replaces the button together with its row.
    // Nothing is rebuilt here, so the row stays in place until reloadData runs.
    connect(button, &Button::touchUpInside, this, [this, section, row] {
        if (dataSource_)
            dataSource_->commitDeleteRow(section, row);
    });
    button->show();
    return button;
}

void GroupedTableView::reloadData()
{
    clear();
    // Noted before the early return and before any layout, because layoutSubviews compares against
    // it to decide whether to reload again.
    builtWidth_ = width();
    if (!dataSource_)
        return;
    int y = header_ ? header_->height() : 0;
    const int groupWidth = width() - 2 * kGroupInset;
    const int sectionGap = compactSections_ ? 0 : kSectionGap;
    const int footerGap = compactSections_ ? 0 : kFooterGap;
    for (int section = 0; section < dataSource_->numberOfSections(); ++section) {
        y = addSectionText(dataSource_->titleForHeader(section), y + sectionGap, true);
        const int rows = dataSource_->numberOfRows(section);
        if (rows > 0) {
            // Made before the cells so that it lies beneath them, with no height yet because the
            // row heights are still unknown.
            auto* border = new View(QRect(kGroupInset - 1, y - 1, groupWidth + 2, 0), contentView());
            border->setBackgroundColor(kGroupBorder);
            border->show();
            decorations_.push_back(border);
            const int top = y;
            for (int row = 0; row < rows; ++row) {
                addRow(section, row, y, groupWidth);
                y += rows_.back().cell->height();
            }
            // One point shows on each side of the group: two rows of 44 from y 46 end at 134, so
            // the border starts at 45 and is 90 high.
            border->setFrame(QRect(kGroupInset - 1, top - 1, groupWidth + 2, y - top + 2));
        }
        y = addSectionText(dataSource_->titleForFooter(section), y + footerGap, false);
    }
    setContentSize(QSize(width(), y + sectionGap));
    // A reload keeps the scroll position, but a shorter table may now end above it.
    setContentOffset(clampedOffset(contentOffset()));
}

TableViewCell* GroupedTableView::cellForRow(int section, int row) const
{
    for (const Row& entry : rows_) {
        if (entry.section == section && entry.row == row)
            return entry.cell;
    }
    return nullptr;
}

// Counts the rows as last built, which can differ from the data source's answer until the next
// reload.
int GroupedTableView::numberOfRows(int section) const
{
    return int(std::count_if(rows_.begin(), rows_.end(), [section](const Row& row) { return row.section == section; }));
}

// Also nullptr in edit mode for a row that is not built or may not be edited.
Button* GroupedTableView::deleteButtonForRow(int section, int row) const
{
    for (const Row& entry : rows_) {
        if (entry.section == section && entry.row == row)
            return entry.deleteButton;
    }
    return nullptr;
}

void GroupedTableView::setEditing(bool editing)
{
    if (editing_ == editing)
        return;
    editing_ = editing;
    // Delete buttons are made only while rows are built, so switching the mode needs a rebuild.
    reloadData();
}

void GroupedTableView::setTableHeaderView(View* header)
{
    // Without this return, passing the current header again would schedule it for deletion and
    // then go on using it.
    if (header_ == header)
        return;
    if (header_)
        header_->deleteLater();
    header_ = header;
    if (header_) {
        header_->setParent(contentView());
        header_->move(0, 0);
        header_->show();
    }
    // The rows start below the header's height, so they all have to be placed again.
    reloadData();
}

void GroupedTableView::scrollToRow(int section, int row)
{
    const TableViewCell* cell = cellForRow(section, row);
    if (!cell)
        return;
    QPoint offset = contentOffset();
    // QRect's bottom is the last row of points inside the cell, hence the >= and the + 1. A cell
    // at 400, 44 high, in a view 300 high at offset 0 has bottom 443, and the offset becomes 144.
    if (cell->y() < offset.y())
        offset.setY(cell->y());
    else if (cell->geometry().bottom() >= offset.y() + height())
        offset.setY(cell->geometry().bottom() + 1 - height());
    setContentOffset(clampedOffset(offset));
}

void GroupedTableView::selectRow(int section, int row)
{
    if (!dataSource_ || editing_ || !dataSource_->canSelectRow(section, row))
        return;
    // Highlighted before reporting, since didSelectRow may reload the table and drop this cell; it
    // is not touched afterwards.
    if (TableViewCell* cell = cellForRow(section, row))
        cell->setSelected(true, false);
    dataSource_->didSelectRow(section, row);
}

void GroupedTableView::deselectAll(bool animated)
{
    for (const Row& row : rows_)
        row.cell->setSelected(false, animated);
}

void GroupedTableView::touchesBegan(const Touches& touches)
{
    touchStart_ = touches.front();
    ScrollView::touchesBegan(touches);
}

// The point is in content view coordinates, as the cell frames are. The result points into rows_
// and is void after a reload.
const GroupedTableView::Row* GroupedTableView::rowAt(const QPoint& contentPoint) const
{
    for (const Row& row : rows_) {
        if (row.cell->frame().contains(contentPoint))
            return &row;
    }
    return nullptr;
}

// Mostly sideways and far enough: a scroll is mostly up or down.
bool GroupedTableView::swiped(const Touch& touch) const
{
    // Measured in the window, so content scrolling under the finger does not change the distance.
    // 50 across and 20 down is a swipe (40 < 50); 50 across and 30 down is not.
    const QPointF delta = touch.windowLocation - touchStart_.windowLocation;
    return std::abs(delta.x()) >= kSwipeDistance && std::abs(delta.y()) * 2 < std::abs(delta.x());
}

// A touch anywhere else takes a shown "Delete" away and does nothing more.
void GroupedTableView::touchesEnded(const Touches& touches)
{
    // Read before the base class handles the end of the touch, which may reset it.
    const bool tapped = !isDragging();
    ScrollView::touchesEnded(touches);
    const Touch& touch = touches.front();
    if (deleteConfirmation_) {
        hideDeleteConfirmation();
        return;
    }
    const QPoint start = touchStart_.locationInView(contentView()).toPoint();
    const Row* swipedRow = swiped(touch) ? rowAt(start) : nullptr;
    // A swipe wins over a tap, but one on a row that may not be deleted falls through to the tap
    // test.
    if (swipedRow && dataSource_ && dataSource_->canDeleteRow(swipedRow->section, swipedRow->row)) {
        showDeleteConfirmation(*swipedRow);
        return;
    }
    const Row* pressed = tapped ? rowAt(start) : nullptr;
    // The touch must end on the cell it began on, so sliding off before lifting selects nothing.
    if (pressed && pressed->cell->isUnder(touch))
        selectRow(pressed->section, pressed->row);
}

void GroupedTableView::showDeleteConfirmation(const Row& row)
{
    const int section = row.section;
    const int index = row.row;
    const QRect cell = row.cell->frame();
    // A child of the content view, so it scrolls along with its row.
    deleteConfirmation_
        = new RowDeleteButton(QRect(QPoint(cell.right() + 1 - kDeleteButtonMargin - RowDeleteButton::kSize.width(),
                                        cell.center().y() - RowDeleteButton::kSize.height() / 2),
                                  RowDeleteButton::kSize),
            contentView());
    connect(deleteConfirmation_, &Control::touchUpInside, this, [this, section, index] {
        // Taken away before the commit, which may reload the table and change the rows under it.
        hideDeleteConfirmation();
        if (dataSource_)
            dataSource_->commitDeleteRow(section, index);
    });
    deleteConfirmation_->show();
    deleteConfirmation_->raise();
}

// Later, not at once: the button itself may be reporting its touch.
void GroupedTableView::hideDeleteConfirmation()
{
    if (!deleteConfirmation_)
        return;
    deleteConfirmation_->hide();
    deleteConfirmation_->deleteLater();
    // Forgotten at once, so a second call before the deletion, such as from clear(), does nothing.
    deleteConfirmation_ = nullptr;
}

void GroupedTableView::draw(QPainter& painter)
{
    painter.fillRect(rect(), kBackground);
    for (int x = 0; x < width(); x += 7)
        painter.fillRect(QRect(x, 0, 3, height()), kStripe);
}

void GroupedTableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (header_)
        header_->setFrame(QRect(0, 0, width(), header_->height()));
    // Reloading records the new width first, so a layout it sets off finds the widths equal and
    // does not reload again.
    if (rebuildsOnWidthChange_ && dataSource_ && width() != builtWidth_)
        reloadData();
}
