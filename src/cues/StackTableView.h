#pragma once

#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/ScrollView.h"

#include <vector>

class Button;
class TableViewCell;

// The list both stack panes show: one section of fixed-height rows from a data source,
// scrolling vertically, with an editing mode that gives each row a delete control (tapped
// twice: the control, then "Delete") and a reorder handle to drag the row to another place.
// Rows are made anew on every reload; the lists hold at most a few hundred rows.
class StackTableView : public ScrollView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 73;
    // How far the row's content moves right in editing mode, for the delete control.
    static constexpr int kEditingIndent = 32;
    static constexpr int kReorderWidth = 40;

    class DataSource {
    public:
        virtual ~DataSource() = default;
        virtual int numberOfRows() const = 0;
        virtual TableViewCell* cellForRow(StackTableView& table, int row) = 0;
        virtual void didSelectRow(int row) = 0;
        virtual void commitDelete(int row) = 0;
        virtual void moveRow(int from, int to) = 0;
    };

    explicit StackTableView(const QRect& frame, QWidget* parent = nullptr);
    ~StackTableView() override;

    void setDataSource(DataSource* dataSource) { dataSource_ = dataSource; }
    void reloadData();
    int numberOfRows() const { return int(cells_.size()); }
    TableViewCell* cellForRow(int row) const;
    int rowOfCell(const TableViewCell* cell) const;
    // In the list's content coordinates.
    QRect rectForRow(int row) const;
    int bottomInset() const { return bottomInset_; }
    void setBottomInset(int inset);

    bool isEditing() const { return editing_; }
    void setEditing(bool editing);

    // What a tap on a row, the delete confirmation and a dropped row do.
    void tapRow(int row);
    void deleteRow(int row);
    void moveRow(int from, int to);
    // Scrolls as little as needed to show the whole row.
    void scrollToRow(int row, bool animated);

    // The reorder handle of a row in editing mode drags it (content coordinates).
    void beginReorder(int row);
    void reorderTo(int y);
    void endReorder();

    // A hold of 0.75 s below the rows (or anywhere in an empty list) asks for the paste
    // menu; a touch on the rows area is handled as usual, and moving abandons the hold.
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    QPointF touchPoint() const { return touchPoint_; }

protected:
    void layoutSubviews() override;
    // Posts the list's own notification with the touch point.
    virtual void launchMenuController() {}

private:
    void layoutRows();
    void placeEditingControls(int row);
    void confirmDelete(int row);

    DataSource* dataSource_ = nullptr;
    std::vector<TableViewCell*> cells_;
    std::vector<View*> editingControls_;
    Button* deleteConfirmation_ = nullptr;
    int bottomInset_ = 0;
    bool editing_ = false;
    int reorderingRow_ = -1;
    int reorderTarget_ = -1;
    HoldWatcher watcher_;
    QPointF touchPoint_;
};
