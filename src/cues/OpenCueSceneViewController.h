#pragma once

#include "cues/CuePictureFiles.h"
#include "cues/SelectCuesList.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ViewController.h"

#include <functional>

class BarButtonItem;
class ScrollView;
class TableViewCell;

// The select-cues list in the stack's add popover: two rows that record a new cue on the
// spot (appended to the stack at once), then every cue of the show to mark for "Add".
class OpenCueSceneViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 480};
    static constexpr int kNewRowHeight = 48;
    static constexpr int kCueRowHeight = 59;
    static constexpr int kHeaderHeight = 36;

    OpenCueSceneViewController(CueList& items, std::function<int()> trackCount);
    ~OpenCueSceneViewController() override;

    // Receives the items to append to the stack being edited.
    void setDelegate(std::function<void(const SelectCuesList::Items&)> addCues) { addCues_ = std::move(addCues); }
    BarButtonItem* addButton() const { return addButton_; }
    // The rows as they show now: the two recording rows first, then one per cue.
    TableViewCell* cellForRow(int section, int row) const;
    bool isRowEnabled(int section, int row) const;
    void didSelectRow(int section, int row);
    void reloadData();

    void viewWillAppear(bool) override { reloadData(); }

protected:
    void loadView() override;

private:
    TableViewCell* makeNewCueRow(int row, int top);
    TableViewCell* makeCueRow(int row, int top);
    void addTapTarget(TableViewCell* cell, int section, int row);
    Image rowPicture(const QTXOstrellaCue& cue) const;

    CueList& items_;
    CuePictureFiles pictures_;
    SelectCuesList marks_;
    std::function<int()> trackCount_;
    std::function<void(const SelectCuesList::Items&)> addCues_;
    BarButtonItem* addButton_ = nullptr;
    ScrollView* tableView_ = nullptr;
    std::vector<TableViewCell*> newRows_;
    std::vector<TableViewCell*> cueRows_;
};
