#pragma once

#include "show/ShowTypes.h"
#include "widgets/TableViewController.h"

// "Color Mode": whether a colour changer drives its colour channels as RGB or as CMY. A
// choice changes the track at once and the list stays open; the patched channel types stay.
class ColorModeChooserViewController : public TableViewController {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;

    explicit ColorModeChooserViewController(QObject* parent = nullptr);

    void setRepresentedItem(const TrackPtr& track) { representedItem_ = track; }
    TrackPtr representedItem() const { return representedItem_; }
    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override { reloadData(); }

private:
    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return kModes; }
    QString titleForHeader(int section) const override;
    TableViewCell* cellForRow(int section, int row) override;
    bool canSelectRow(int section, int) const override { return section == 0; }
    void didSelectRow(int section, int row) override;

    static constexpr int kModes = 2;
    TrackPtr representedItem_;
};
