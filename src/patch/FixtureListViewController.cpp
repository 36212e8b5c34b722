/*
 * Draws one browser level by rebuilding all its cells from the stored header, rows, kind and
 * editing state. setRows and setEditing change that state and then call reloadData, which does
 * nothing until loadView has made the scroll view and reloads itself. Taps go to the owner as row
 * indexes through callbacks, and editing becomes possible only after setDeletable has created the
 * buttons.
 */
#include "patch/FixtureListViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TableViewCell.h"
#include "widgets/RowDeleteButton.h"
#include "widgets/ScrollContent.h"

namespace {
const QColor kGroupedBackground(197, 204, 212);
constexpr int kInset = 10;
constexpr int kHeaderHeight = 36;
constexpr int kFontSize = 17;
const QString kNoFiles = QStringLiteral("No files found");
} // namespace

FixtureListViewController::FixtureListViewController(std::function<void(int)> selected, QObject* parent)
    : ViewController(parent)
    , selected_(std::move(selected))
{
    setContentSizeForViewInPopover(kSize);
}

void FixtureListViewController::setRows(const QString& header, const QStringList& rows, RowKind kind)
{
    header_ = header;
    rows_ = rows;
    kind_ = kind;
    // Separates an empty result from rows that have not arrived, so the footer appears only for
    // the former.
    filled_ = true;
    reloadData();
}

QString FixtureListViewController::footer() const
{
    return filled_ && rows_.isEmpty() ? LocalizedStrings::localizedString(kNoFiles) : QString();
}

void FixtureListViewController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kSize));
    root->setBackgroundColor(kGroupedBackground);
    // The height shrinks by what the top takes, keeping the bottom edge in place: a top of 44
    // leaves 326 of 370.
    tableView_ = new ScrollView(QRect(0, listTop(), kSize.width(), kSize.height() - listTop()), root);
    tableView_->show();
    setView(root);
    reloadData();
}

void FixtureListViewController::reloadData()
{
    if (!tableView_)
        return;
    // A reload can start from a button inside one of these rows, for instance when deleteRow_
    // leads to setRows, so the old cells must outlive the click being handled.
    ScrollContent::removeLater(*tableView_);
    View* content = tableView_->contentView();
    // These are plain pointers to the cells being removed, so none may stay behind.
    cells_.clear();
    const int width = kSize.width() - 4 * kInset;
    auto* header = new Label(QRect(2 * kInset, kInset, width, kHeaderHeight), content);
    header->setFont(Fonts::boldSystem(kFontSize));
    header->setText(header_);
    header->show();
    // From here `top` is the next free y: row 0 starts at 46, row 1 at 90, and the footer follows
    // the last row.
    int top = kInset + kHeaderHeight;
    for (int row = 0; row < int(rows_.size()); ++row, top += kRowHeight) {
        auto* cell = new TableViewCell(
            QRect(kInset, top, kSize.width() - 2 * kInset, kRowHeight), QStringLiteral("FixtureCell"), content);
        cell->textLabel()->setFont(Fonts::boldSystem(kFontSize - 1));
        cell->textLabel()->setText(rows_[row]);
        if (kind_ == RowKind::Fixture)
            cell->setImage(Image::named(QLatin1String(kFixtureIcon)));
        cell->setAccessoryType(kind_ == RowKind::Folder ? TableViewCell::AccessoryType::DisclosureIndicator
                                                        : TableViewCell::AccessoryType::None);
        // Covers the whole cell to catch its taps. It is made before the Delete button, which
        // therefore lies on top and receives its own.
        auto* target = new Button(cell->bounds(), cell);
        target->setTrackingSlop(0);
        connect(target, &Control::touchUpInside, this, [this, row] { didSelectRow(row); });
        target->show();
        if (editing_) {
            auto* remove = new RowDeleteButton(QRect(QPoint(cell->width() - RowDeleteButton::kSize.width() - kInset,
                                                         (kRowHeight - RowDeleteButton::kSize.height()) / 2),
                                                   RowDeleteButton::kSize),
                cell);
            // The index is captured by value and fits the rows of this build; a change of rows
            // must come through setRows, which makes new handlers.
            connect(remove, &Control::touchUpInside, this, [this, row] {
                if (deleteRow_)
                    deleteRow_(row);
            });
            remove->show();
            // The name ends before Delete instead of running under it.
            QRect name = cell->textLabel()->geometry();
            // Moves only the right edge; the left edge stays, so the label gets narrower.
            name.setRight(remove->geometry().left() - kInset);
            cell->textLabel()->setFrame(name);
        }
        cell->show();
        cells_.push_back(cell);
    }
    if (!footer().isEmpty()) {
        auto* footer = new Label(QRect(2 * kInset, top, width, kHeaderHeight), content);
        footer->setTextAlignment(Qt::AlignCenter);
        // The local label hides the method of the same name, hence `this->`.
        footer->setText(this->footer());
        footer->show();
        top += kHeaderHeight;
    }
    // Three rows give 10 + 36 + 132 + 10 = 188; an empty, filled list gives 10 + 36 + 36 + 10 =
    // 92.
    tableView_->setContentSize(QSize(kSize.width(), top + kInset));
}

TableViewCell* FixtureListViewController::cellForRow(int row) const
{
    // The pointer is good only until the next reload replaces the cells.
    return row >= 0 && row < int(cells_.size()) ? cells_[size_t(row)] : nullptr;
}

void FixtureListViewController::setDeletable(std::function<void(int)> deleteRow)
{
    deleteRow_ = std::move(deleteRow);
    editButton_ = new BarButtonItem(
        LocalizedStrings::localizedString(QStringLiteral("Edit")), BarButtonItem::Style::Plain, this);
    connect(editButton_, &BarButtonItem::triggered, this, [this] { setEditing(true); });
    doneButton_ = new BarButtonItem(
        LocalizedStrings::localizedString(QStringLiteral("Done")), BarButtonItem::Style::Done, this);
    connect(doneButton_, &BarButtonItem::triggered, this, [this] { setEditing(false); });
    // Both buttons are made once and swapped in this one place by setEditing.
    navigationItem().setRightBarButtonItem(editButton_);
}

void FixtureListViewController::setEditing(bool editing)
{
    // Without an Edit button the level is not deletable. The equality test also spares a rebuild
    // when viewWillDisappear ends an editing that never began.
    if (!editButton_ || editing == editing_)
        return;
    // Must be set before reloadData, which reads it to decide whether rows get Delete.
    editing_ = editing;
    navigationItem().setRightBarButtonItem(editing ? doneButton_ : editButton_);
    reloadData();
}

void FixtureListViewController::viewWillDisappear(bool)
{
    // A level that is shown again starts with plain rows that can be opened.
    setEditing(false);
}

// Rows cannot be opened while they offer Delete.
void FixtureListViewController::didSelectRow(int row)
{
    if (!editing_ && row >= 0 && row < int(rows_.size()) && selected_)
        selected_(row);
}
