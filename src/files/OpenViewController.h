#pragma once

#include "platform/uikit/TextField.h"
#include "widgets/ConfirmOpenQuestion.h"
#include "widgets/TableViewController.h"

#include <QStringList>

#include <functional>

class BarButtonItem;
class BusyLoadingView;

// The screen from which the operator opens a saved project: the projects with their dates,
// narrowed by a search text, deleted in edit mode, and opened by posting LoadItemsFromFile,
// after "Confirm Open" when the show has unsaved changes; the controller replaces the show and closes the screen (a
// file that cannot be read keeps the show and says so).
class OpenViewController : public TableViewController, public TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;
    static constexpr int kSearchBarHeight = 50;
    static constexpr double kBusyFadeInSeconds = 0.15;
    static constexpr QLatin1String kTitle{"Open Project"};
    static constexpr QLatin1String kEditTitle{"Edit"};
    static constexpr QLatin1String kDoneTitle{"Done"};
    static constexpr QLatin1String kSearchPlaceholder{"Search"};
    static constexpr QLatin1String kPickProjectTitle{"Pick a project"};
    static constexpr QLatin1String kAutosaveTitle{"Autosave"};
    static constexpr QLatin1String kCannotDeleteTitle{"Cannot Delete Project"};
    static constexpr QLatin1String kCannotDeleteMessage{"\"%1\" could not be deleted: %2."};

    // hasUnsavedChanges tells whether opening would lose changes to the show; unset, it always would.
    explicit OpenViewController(
        QString projectsFolder, std::function<bool()> hasUnsavedChanges = {}, QObject* parent = nullptr);
    ~OpenViewController() override;

    TextField* searchBar() const { return searchBar_; }
    BarButtonItem* editButton() const { return editButton_; }
    BarButtonItem* doneButton() const { return doneButton_; }
    BusyLoadingView* busyView() const { return busyView_; }
    const QStringList& items() const { return items_; }
    // The list the table shows, as of its last reload.
    const QStringList& shownItems() const { return shown_; }
    QString fileToOpen() const { return fileToOpen_; }

    void editSavedFiles();
    void finishEditSavedFiles();
    // The search bar: typing stores the text; the list follows on Return or when it empties.
    void searchTextDidChange(const QString& text);
    void searchButtonClicked();

    void viewWillAppear(bool animated) override;

    static constexpr int kProjectsSection = 0;
    static constexpr int kAutosaveSection = 1;

    // The autosave is listed apart, below the projects saved by name, when there is one.
    int numberOfSections() const override { return hasAutosave_ ? 2 : 1; }
    int numberOfRows(int section) const override;
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    // While a search is being typed the list is out of date and takes no taps.
    bool canSelectRow(int, int) const override { return loadedTableView().isScrollEnabled(); }
    void didSelectRow(int section, int row) override;
    bool canEditRow(int, int) const override { return true; }
    bool canDeleteRow(int section, int) const override { return section == kProjectsSection; }
    void commitDeleteRow(int section, int row) override;

    bool textFieldShouldReturn(TextField* field) override;

protected:
    void loadView() override;
    // Below the search bar.
    QRect tableFrame(const QRect& bounds) const override;

private:
    void reloadTable();
    QString nameAt(int section, int row) const;
    void beginOpening();
    void openFile();

    QString projectsFolder_;
    std::function<bool()> hasUnsavedChanges_;
    QStringList items_;
    QStringList shown_;
    QString searchText_;
    bool hasAutosave_ = false;
    QString fileToOpen_;
    TextField* searchBar_ = nullptr;
    BusyLoadingView* busyView_ = nullptr;
    BarButtonItem* editButton_ = nullptr;
    BarButtonItem* doneButton_ = nullptr;
    ConfirmOpenQuestion confirmOpen_;
};
