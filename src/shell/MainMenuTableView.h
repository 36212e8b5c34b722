#pragma once

#include "platform/uikit/Button.h"
#include "widgets/TableViewController.h"

#include <functional>

// The main menu of the toolbar's master button: the project and application functions that
// are not part of live playing. It cannot scroll: all six rows fit. A chosen row goes to the
// owner and stays selected.
class MainMenuTableView : public TableViewController {
    Q_OBJECT
public:
    enum Row { OpenProject, SaveProject, OtherDocuments, Settings, FileTransfer, About, kRowCount };
    static constexpr int kRowHeight = 60;
    static constexpr QSize kSize{320, 454};

    explicit MainMenuTableView(std::function<void(int row)> chosen, QObject* parent = nullptr);

    // Under the rows: opens the full-screen gesture pad.
    Button* gesturePadButton();
    static QString textOfRow(int row);

protected:
    void loadView() override;

private:
    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return kRowCount; }
    TableViewCell* cellForRow(int section, int row) override;
    void didSelectRow(int section, int row) override;

    std::function<void(int row)> chosen_;
    Button* gesturePadButton_ = nullptr;
};
