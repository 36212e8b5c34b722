#pragma once

#include "widgets/TableViewController.h"

#include <functional>

// The add menu of the toolbar's Add button: a new track (custom layout, colour changer, X/Y
// control), a new group, a new cue. Rows that cannot be used now are grey and cannot be
// chosen; a chosen row goes to the owner.
class ControlsAddMenuTableView : public TableViewController {
    Q_OBJECT
public:
    enum Section { NewTrack, NewGroup, NewCue };
    static constexpr int kRowHeight = 60;
    static constexpr QSize kSize{320, 478};
    static constexpr QSize kSizeWithWYSIWYG{320, 540};

    struct Availability {
        bool hasTracks = false;
        bool inputEnabled = false;
        bool hasWYSIWYGFiles = false;
    };

    explicit ControlsAddMenuTableView(std::function<void(int section, int row)> chosen, QObject* parent = nullptr);

    // Whether a project of the folder holds pictures, more than one entry and a report.
    static bool hasWYSIWYGFiles(const QString& wysiwygFolder);

    void setAvailability(const Availability& availability);
    bool isGreyed(int section, int row) const;

protected:
    void viewDidLoad() override;

private:
    int numberOfSections() const override { return 3; }
    int numberOfRows(int section) const override;
    QString titleForHeader(int section) const override;
    TableViewCell* cellForRow(int section, int row) override;
    bool canSelectRow(int section, int row) const override { return !isGreyed(section, row); }
    void didSelectRow(int section, int row) override;
    void showAvailability();

    std::function<void(int section, int row)> chosen_;
    Availability availability_;
};
