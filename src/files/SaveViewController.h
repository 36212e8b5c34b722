#pragma once

#include "platform/uikit/AlertView.h"
#include "platform/uikit/TextField.h"
#include "widgets/TableViewController.h"

#include <QPointer>
#include <QStringList>

class BarButtonItem;
class BusyLoadingView;
class MainTimer;

// The screen on which the operator names the show and saves it as a project. Below the name
// field it lists the saved projects with their dates; picking one fills the field. A name
// that is no plain file name is refused with its reason; an existing file of exactly that
// name is overwritten only after "Overwrite?". The screen writes nothing itself: it posts
// SaveItemsToFile with the path, and the controller writes the file and closes the screen.
class SaveViewController : public TableViewController, public TextFieldDelegate, public AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;
    static constexpr double kOverwriteDelay = 0.1;
    static constexpr double kBusyFadeInSeconds = 0.15;
    static constexpr int kOverwriteAlertTag = 1;
    static constexpr int kBadNameAlertTag = 2;
    static constexpr QLatin1String kTitle{"Save Project"};
    static constexpr QLatin1String kSaveTitle{"Save"};
    static constexpr QLatin1String kFilenameTitle{"Filename"};
    static constexpr QLatin1String kUntitled{"Untitled"};
    static constexpr QLatin1String kSavedProjectsTitle{"Saved Projects"};
    static constexpr QLatin1String kUnknownTitle{"Unknown"};
    static constexpr QLatin1String kFileExistsTitle{"File already exists."};
    static constexpr QLatin1String kOverwriteMessage{"Overwrite?"};
    static constexpr QLatin1String kBadNameTitle{"Cannot Save Project"};
    static constexpr QLatin1String kSavingMessage{"Saving"};

    explicit SaveViewController(QString projectsFolder, QObject* parent = nullptr);
    ~SaveViewController() override;

    TextField* textField() const { return textField_; }
    BarButtonItem* saveButton() const { return saveButton_; }
    BusyLoadingView* busyView() const { return busyView_; }
    const QStringList& items() const { return items_; }
    QString fileToWrite() const { return fileToWrite_; }

    // The Save button's action.
    void save();
    void removeKeyboard();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSections() const override { return 2; }
    int numberOfRows(int section) const override;
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    bool canSelectRow(int section, int row) const override;
    void didSelectRow(int section, int row) override;

    bool textFieldShouldReturn(TextField* field) override;
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;

protected:
    void loadView() override;

private:
    void reloadItems();
    void saveOverFile();
    void saveAnimationDidLoad();
    void showBusyOverlay();
    void createNodeNameTextFieldForCell(TableViewCell* cell);
    void showKeyboardState(bool typing);

    QString projectsFolder_;
    QStringList items_;
    QPointer<TextField> textField_;
    QString typedName_;
    QString fileToWrite_;
    BusyLoadingView* busyView_ = nullptr;
    BarButtonItem* saveButton_ = nullptr;
    MainTimer* overwriteTimer_;
};
