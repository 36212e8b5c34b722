#pragma once

#include "platform/uikit/AlertView.h"
#include "platform/uikit/MainTimer.h"
#include "platform/uikit/TextField.h"
#include "widgets/TableViewController.h"

#include <memory>
#include <optional>

class BarButtonItem;
class BusyLoadingView;
class KVDMXFixturePreset;
class ManufacturersViewSubController;
class ModelsViewSubController;

// The save fixture panel: the operator names a fixture preset (the name becomes its file
// name in the user fixture folder) and files it under a model and a manufacturer picked in
// the two choosers it pushes. "Save" writes the file and files it in the user index, asking
// first when the file exists; a "Saving" overlay is up while it writes, and a "Loading" one
// while the names are read again. A saved fixture posts "FixturePresetAdded", which closes
// the popover the panel is in. While the name is typed, "Save" waits.
class OutputChannelsSaveViewSubController : public TableViewController,
                                            private TextFieldDelegate,
                                            private AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 280};
    static constexpr int kNameRow = 0;
    static constexpr int kModelRow = 1;
    static constexpr int kManufacturerRow = 2;
    static constexpr int kOverwriteOK = 1;
    static constexpr double kOverwriteDelaySeconds = 0.1;

    OutputChannelsSaveViewSubController();
    ~OutputChannelsSaveViewSubController() override;

    void setFixture(std::shared_ptr<KVDMXFixturePreset> fixture) { fixture_ = std::move(fixture); }
    const std::shared_ptr<KVDMXFixturePreset>& fixture() const { return fixture_; }
    // The name proposed by the opener; shown once, at the first appearance.
    void setFixtureName(const QString& name) { fixtureName_ = name; }

    TextField* textField();
    BarButtonItem* saveButton();
    ManufacturersViewSubController& manufacturersChooser() { return *manufViewController_; }
    ModelsViewSubController& modelsChooser() { return *modelViewController_; }
    QString selectedModel() const { return rowValue(kModelRow); }
    QString selectedManufacturer() const { return rowValue(kManufacturerRow); }
    BusyLoadingView* busyView() const { return busyView_; }
    // The value a chooser row shows now.
    QString rowValue(int row) const;

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void save();

    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return 3; }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int) const override;
    bool canSelectRow(int, int row) const override { return row != kNameRow; }
    void didSelectRow(int section, int row) override;

protected:
    void loadView() override;
    void viewDidLoad() override { reload(); }

private:
    bool textFieldShouldReturn(TextField* field) override;
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    void reload();
    void reloadFromTop();
    void returnToPanel();
    void showKeyboardState(bool typing);
    void writeNewFile();
    void overwriteFile();
    // The panel stays open with the name as typed; the log line alone said nothing on screen.
    static void presentWriteFailure(const QString& reason);

    std::shared_ptr<KVDMXFixturePreset> fixture_;
    std::optional<QString> fixtureName_;
    std::optional<QString> fixtureModel_;
    std::optional<QString> fixtureManufacturer_;
    QString fileToWritePath_;
    bool fixturesChanged_ = false;
    std::shared_ptr<ManufacturersViewSubController> manufViewController_;
    std::shared_ptr<ModelsViewSubController> modelViewController_;
    TextField* textField_ = nullptr;
    BarButtonItem* saveButton_ = nullptr;
    BusyLoadingView* busyView_ = nullptr;
    MainTimer overwriteTimer_;
};
