#pragma once

#include "platform/uikit/TextField.h"
#include "widgets/TableViewController.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class BusyLoadingView;

// The visualiser report picker of the add menu: the projects of the visualiser folder that
// hold a report and pictures, narrowed by a search text (any case). Choosing one fades in the
// busy overlay and then asks for that report's import ("LoadVizDataFromFile").
class OpenVizDataViewController : public TableViewController, private TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr QSize kContentSize{320, 370};
    static constexpr int kSearchBarHeight = 50;
    static constexpr QRect kBusyFrame{112, 122, 96, 96};
    static constexpr double kBusyFadeSeconds = 0.15;

    // `projects` lists the importable projects; `reportPath` names a project's report file.
    OpenVizDataViewController(std::function<QStringList()> projects, std::function<QString(const QString&)> reportPath);
    ~OpenVizDataViewController() override;

    const QStringList& items() const { return items_; }
    // The rows shown: every item, or those containing the search text.
    QStringList shownItems() const;
    const QString& searchText() const { return searchText_; }
    const QString& fileToOpen() const { return fileToOpen_; }
    TextField* searchBar() const { return searchBar_; }

    void viewWillAppear(bool animated) override;
    // The import ended: the overlay fades out.
    void stopAnimating();

    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return int(shownItems().size()); }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int) const override;
    void didSelectRow(int section, int row) override;

protected:
    void loadView() override;
    // Below the search bar.
    QRect tableFrame(const QRect& bounds) const override;

private:
    bool textFieldShouldReturn(TextField* field) override;
    void searchTextChanged(const QString& text);
    void openFile();

    std::function<QStringList()> projects_;
    std::function<QString(const QString&)> reportPath_;
    QStringList items_;
    QString searchText_;
    QString fileToOpen_;
    TextField* searchBar_ = nullptr;
    QPointer<BusyLoadingView> busyView_;
};
