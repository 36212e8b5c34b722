#pragma once

#include "patch/FixtureNameChoices.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/TextField.h"
#include "widgets/TableViewController.h"

#include <QPointer>

#include <optional>

class BarButtonItem;
class BusyLoadingView;

// One of the save panel's name lists: a tap picks a name (kept in selectedItem()) and
// returns; "+" fades in an entry field for a new name; "Edit" (shown while the operator has
// names of their own) offers those names for deletion. The names are read again when the
// list comes on screen after a fixture was added or deleted.
class FixtureNameChooserViewController : public TableViewController,
                                         private TextFieldDelegate,
                                         private AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 370};
    static constexpr int kAddSegment = 0;
    static constexpr int kEditSegment = 1;

    std::optional<QString> selectedItem() const { return selectedItem_; }
    QStringList rows() const { return choices_.sortedItems(); }
    bool isEditing() const { return editing_; }
    bool isAdding() const { return adding_; }
    bool hasEditSegment() const;
    TextField* textField();
    SegmentedControl* segmentedControl() const { return segmentedControl_; }
    BusyLoadingView* busyView() const { return busyView_; }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void segmentAction(int segment);
    void finishAdd();
    void cancelAdd();
    void finishEditing();
    // The Delete control of a user name's row.
    void deleteRow(int row);

    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return int(choices_.sortedItems().size()); }
    TableViewCell* cellForRow(int section, int row) override;
    bool canSelectRow(int, int) const override { return !editing_; }
    void didSelectRow(int section, int row) override;

protected:
    struct Texts {
        QString title;
        QString cellIdentifier;
        QString notUserNameMessage;
        // The model list's refused delete offers "Cancel" as well.
        bool refusalHasCancel;
    };
    FixtureNameChooserViewController(FixtureNameChoices choices, Texts texts);
    ~FixtureNameChooserViewController() override;
    void loadView() override;
    void viewDidLoad() override { reloadData(); }

private:
    bool textFieldShouldReturn(TextField* field) override;
    void alertViewClickedButtonAtIndex(AlertView*, int) override {}
    void setEditing(bool editing);
    void closeEntry();
    void showFromTop();
    void swapViews(View* from, View* to);
    View* currentView() { return adding_ ? fadeView_ : tableView(); }
    void showEditSegment(bool shown);
    void updateEditSegment();
    void makeSegmentedControl(bool withEdit);
    void dropSegmentedControl();
    void alert(const char* title, const QString& message, bool withCancel = false);

    FixtureNameChoices choices_;
    Texts texts_;
    std::optional<QString> selectedItem_;
    bool fixturesChanged_ = true;
    bool editing_ = false;
    bool adding_ = false;
    View* fadeView_ = nullptr;
    TextField* textField_ = nullptr;
    QPointer<SegmentedControl> segmentedControl_;
    BarButtonItem* segControlButton_ = nullptr;
    BarButtonItem* doneButton_ = nullptr;
    BarButtonItem* fButton_ = nullptr;
    BarButtonItem* cButton_ = nullptr;
    BusyLoadingView* busyView_ = nullptr;
};
