#pragma once

#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"
#include "widgets/GroupedTableView.h"

#include <QPointer>
#include <QStringList>

// The visualiser report picker of the add menu: the projects of the WYSIWYG folder that hold
// pictures and a report, narrowed by a search text. Choosing one posts LoadVizDataFromFile
// with its report, which turns the report into cues.
class OpenVizDataViewController : public ViewController, private GroupedTableDataSource, private TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 370};
    static constexpr int kSearchBarHeight = 50;
    static constexpr QLatin1String kTitle{"Open"};
    static constexpr QLatin1String kHeader{"Pick a file"};
    static constexpr QLatin1String kSearchPlaceholder{"Search"};

    // `wysiwygFolder`: the folder of the visualiser projects, one subfolder each.
    explicit OpenVizDataViewController(QString wysiwygFolder, QObject* parent = nullptr);

    GroupedTableView* tableView();
    TextField* searchBar() const { return searchBar_; }
    const QStringList& items() const { return items_; }
    // The rows as they show now.
    QStringList shownItems() const;

    void viewWillAppear(bool animated) override;
    // The search text is stored as typed; the list follows on Return or when it empties.
    void searchTextDidChange(const QString& text);
    void searchButtonClicked();

protected:
    void loadView() override;

private:
    int numberOfSections() const override { return 1; }
    int numberOfRows(int section) const override;
    QString titleForHeader(int section) const override;
    TableViewCell* cellForRow(int section, int row) override;
    void didSelectRow(int section, int row) override;
    bool textFieldShouldReturn(TextField* field) override;

    QString wysiwygFolder_;
    QStringList items_;
    QStringList shown_;
    QString searchText_;
    // The view goes with the popover that showed it; the next visit loads it anew.
    QPointer<TextField> searchBar_;
    QPointer<GroupedTableView> tableView_;
};
