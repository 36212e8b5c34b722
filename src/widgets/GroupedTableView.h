#pragma once

#include "platform/uikit/ScrollView.h"

#include <QString>

#include <vector>

class Button;
class TableViewCell;

// What a grouped table (settings, patch menus, file lists) asks of its screen: sections of rows, each row a cell
// the screen builds, with header and footer texts, the selection answers and the deletion of a row.
class GroupedTableDataSource {
public:
    virtual ~GroupedTableDataSource() = default;
    virtual int numberOfSections() const = 0;
    virtual int numberOfRows(int section) const = 0;
    // A new cell for the row; the table takes it.
    virtual TableViewCell* cellForRow(int section, int row) = 0;
    virtual QString titleForHeader(int) const { return {}; }
    virtual QString titleForFooter(int) const { return {}; }
    virtual bool canSelectRow(int, int) const { return true; }
    virtual void didSelectRow(int, int) {}
    // Edit mode: a row that may be edited carries a delete button at its right end, and
    // touching it commits the delete.
    virtual bool canEditRow(int, int) const { return false; }
    // Swipe to delete: a row that may be deleted shows "Delete" after a sideways swipe, and
    // touching that button commits the delete.
    virtual bool canDeleteRow(int, int) const { return false; }
    virtual void commitDeleteRow(int, int) {}
};

// A grouped table: rounded groups of rows on a striped background, with section titles and
// footers, scrolling vertically. Reloading builds every row afresh from the data source. A
// tap on a row that may be selected (pressed and released on it) highlights it and reports
// it; in edit mode rows are not selected.
class GroupedTableView : public ScrollView {
    Q_OBJECT
public:
    static constexpr int kGroupInset = 10;

    explicit GroupedTableView(const QRect& frame, QWidget* parent = nullptr);

    void setDataSource(GroupedTableDataSource* dataSource) { dataSource_ = dataSource; }
    void reloadData();
    // The cell of a row as last built; nullptr for a row not shown.
    TableViewCell* cellForRow(int section, int row) const;
    int numberOfRows(int section) const;
    // A view over the first section (the status banner); the table takes it, replacing and
    // deleting the one before. nullptr removes it.
    void setTableHeaderView(View* header);
    View* tableHeaderView() const { return header_; }
    // Scrolls the least that shows the whole row.
    void scrollToRow(int section, int row);
    // Selects the row as a tap does (for the screens' own code and for tests).
    void selectRow(int section, int row);
    void deselectAll(bool animated = false);
    void scrollToTop() { setContentOffset(QPoint()); }
    bool isEditing() const { return editing_; }
    void setEditing(bool editing);
    // The delete button of a row in edit mode; nullptr otherwise.
    Button* deleteButtonForRow(int section, int row) const;
    // Rows are then built for the width they have, so a new width builds them again; only
    // for screens that keep no cell of their own.
    void setRebuildsOnWidthChange(bool rebuilds) { rebuildsOnWidthChange_ = rebuilds; }
    // Low section titles and no gaps between the groups, for a menu whose rows must all fit a
    // popover that does not scroll; takes effect at the next reload.
    void setCompactSections(bool compact) { compactSections_ = compact; }

    static constexpr double kSwipeDistance = 40.0;

    // The "Delete" button a swipe put on a row, or nullptr.
    Button* deleteConfirmation() const { return deleteConfirmation_; }

    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

protected:
    void draw(QPainter& painter) override;
    void layoutSubviews() override;

private:
    struct Row {
        int section;
        int row;
        TableViewCell* cell;
        Button* deleteButton;
    };
    struct Group {
        QRect frame;
    };
    int addSectionText(const QString& text, int y, bool header);
    void addRow(int section, int row, int y, int width);
    Button* addEditDeleteButton(int section, int row, TableViewCell* cell, int width);
    void clear();
    const Row* rowAt(const QPoint& contentPoint) const;
    bool swiped(const Touch& touch) const;
    void showDeleteConfirmation(const Row& row);
    void hideDeleteConfirmation();

    GroupedTableDataSource* dataSource_ = nullptr;
    View* header_ = nullptr;
    std::vector<Row> rows_;
    std::vector<View*> decorations_;
    std::vector<Group> groups_;
    Touch touchStart_;
    Button* deleteConfirmation_ = nullptr;
    bool editing_ = false;
    bool rebuildsOnWidthChange_ = false;
    bool compactSections_ = false;
    int builtWidth_ = 0;
};
