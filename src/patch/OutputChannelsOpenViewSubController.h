#pragma once

#include "patch/FixtureBrowserModel.h"
#include "patch/FixtureListViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/TextField.h"
#include "widgets/ConfirmOpenQuestion.h"

#include <memory>

class BusyLoadingView;
class Button;

// The open fixture browser's first level: every manufacturer, with a search over all
// fixtures above. Its models and fixtures levels are pushed on its navigation stack; opening
// a fixture returns to this level and posts "FixturePresetNeedsReading" with the file's path.
// The library is read again, under the busy overlay, whenever it comes on screen after a
// fixture was added or deleted. The list holds still while the search is typed.
class OutputChannelsOpenViewSubController : public FixtureListViewController, private TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kSearchHeight = 50;

    explicit OutputChannelsOpenViewSubController(QObject* parent = nullptr);
    ~OutputChannelsOpenViewSubController() override;

    TextField* searchBar() const { return searchBar_; }
    // Shows from the moment the search is typed until the Search key or itself.
    Button* searchCancelButton() const { return searchCancelButton_; }
    FixtureListViewController& modelsLevel() { return *modelsLevel_; }
    FixtureListViewController& fixturesLevel() { return *fixturesLevel_; }
    bool isSearching() const { return !searchText_.isEmpty(); }
    BusyLoadingView* busyView() const { return busyView_; }

    void viewDidAppear(bool animated) override;
    // The Search key and Cancel of the search field.
    void search(const QString& text);

protected:
    void loadView() override;
    int listTop() const override { return kSearchHeight; }

private:
    bool textFieldShouldReturn(TextField* field) override;
    void rebuild();
    void showSearchEditing(QWidget* focused);
    void showSearchCancel(bool shown);
    void cancelSearch();
    void showRows();
    void chooseRow(int row);
    void showModels(const QString& manufacturer);
    void showFixtures(const QString& model);
    void open(const QString& path);
    void deleteFixture(int row);

    FixtureBrowserModel model_;
    std::shared_ptr<FixtureListViewController> modelsLevel_;
    std::shared_ptr<FixtureListViewController> fixturesLevel_;
    TextField* searchBar_ = nullptr;
    Button* searchCancelButton_ = nullptr;
    BusyLoadingView* busyView_ = nullptr;
    QString searchText_;
    QString manufacturer_;
    std::vector<FixtureIndexEntry> shownFixtures_;
    std::vector<FixtureIndexEntry> results_;
    bool fixturesChanged_ = true;
    ConfirmOpenQuestion confirmOpen_;
};
