#pragma once

#include "platform/uikit/ScrollView.h"

#include <QString>

#include <vector>

class Button;
class TableViewCell;

// What a file list asks of its screen: sections of rows built by the screen, their titles,
// the selection answers and, in edit mode, the deletion of a row.
class FileTableDataSource {
public:
    virtual ~FileTableDataSource() = default;
    virtual int numberOfSections() const = 0;
    virtual int numberOfRows(int section) const = 0;
    // A new cell for the row; the table takes it.
    virtual TableViewCell* cellForRow(int section, int row) = 0;
    virtual QString titleForHeader(int) const { return {}; }
    virtual QString titleForFooter(int) const { return {}; }
    virtual bool canSelectRow(int, int) const { return true; }
    virtual void didSelectRow(int, int) {}
    virtual bool canEditRow(int, int) const { return false; }
    virtual void commitDeleteRow(int, int) {}
};

// A grouped list of files: rounded groups of rows under section titles, scrolling
// vertically. Reloading builds every row afresh. In edit mode each row that may be edited
// carries a delete button at its right end.
class FileTableView : public ScrollView {
    Q_OBJECT
public:
    static constexpr int kGroupInset = 10;

    explicit FileTableView(const QRect& frame, QWidget* parent = nullptr);

    void setDataSource(FileTableDataSource* dataSource) { dataSource_ = dataSource; }
    void reloadData();
    // The cell of a row as last built; nullptr for a row not shown.
    TableViewCell* cellForRow(int section, int row) const;
    // The delete button of a row in edit mode; nullptr otherwise.
    Button* deleteButtonForRow(int section, int row) const;
    int numberOfRows(int section) const;
    // Selects the row as a tap does (for the screens' own code and for tests).
    void selectRow(int section, int row);
    void deselectAll();
    void scrollToTop() { setContentOffset(QPoint()); }
    bool isEditing() const { return editing_; }
    void setEditing(bool editing);

    void touchesEnded(const Touches& touches) override;

protected:
    void draw(QPainter& painter) override;
    // Rows are built for the width they have, so a new width builds them again.
    void layoutSubviews() override;

private:
    struct Row {
        int section;
        int row;
        TableViewCell* cell;
        Button* deleteButton;
    };
    int addSectionText(const QString& text, int y, bool header);
    void addRow(int section, int row, int y, int width);
    void clear();

    FileTableDataSource* dataSource_ = nullptr;
    std::vector<Row> rows_;
    std::vector<View*> decorations_;
    bool editing_ = false;
    int builtWidth_ = 0;
};
