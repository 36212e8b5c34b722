#pragma once

#include "platform/uikit/ViewController.h"

#include <QStringList>

#include <functional>

class BarButtonItem;
class ScrollView;
class TableViewCell;

// One level of the fixture browser: a header, one row per name and a footer when there are
// none. A tap on a row hands its index to the level's owner.
class FixtureListViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 370};
    static constexpr int kRowHeight = 44;

    // A row leads on to the next level, or is a fixture file, shown with the fixture icon.
    enum class RowKind { Folder, Fixture };
    static constexpr char kFixtureIcon[] = "qtxfixture.png";
    static constexpr QSize kIconSize{32, 32};

    explicit FixtureListViewController(std::function<void(int row)> selected, QObject* parent = nullptr);

    void setRows(const QString& header, const QStringList& rows, RowKind kind);
    const QString& header() const { return header_; }
    const QStringList& rows() const { return rows_; }
    QString footer() const;
    TableViewCell* cellForRow(int row) const;
    void didSelectRow(int row);

    // Gives the level an "Edit" button; while editing, each row offers Delete, which hands
    // its index to `deleteRow`.
    void setDeletable(std::function<void(int row)> deleteRow);
    bool isEditing() const { return editing_; }
    void setEditing(bool editing);
    BarButtonItem* editButton() const { return editButton_; }
    void viewWillDisappear(bool animated) override;

protected:
    void loadView() override;
    // The list's top inside the view: the browser's first level keeps a strip for its search.
    virtual int listTop() const { return 0; }
    ScrollView* tableView() const { return tableView_; }

private:
    void reloadData();

    std::function<void(int)> selected_;
    QString header_;
    QStringList rows_;
    // Until its first rows arrive (while the library loads) a level says nothing of them.
    bool filled_ = false;
    RowKind kind_ = RowKind::Folder;
    ScrollView* tableView_ = nullptr;
    std::vector<TableViewCell*> cells_;
    std::function<void(int)> deleteRow_;
    bool editing_ = false;
    BarButtonItem* editButton_ = nullptr;
    BarButtonItem* doneButton_ = nullptr;
};
