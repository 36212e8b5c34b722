#pragma once

#include "platform/uikit/ScrollView.h"
#include "show/ShowTypes.h"

#include <functional>
#include <vector>

class Button;
class OutputItemTableCell;

// A plain table of the tracks list: one row (62 points) per entry, a track's row or a group's
// row, rebuilt from its entries on each reload. While the table is hidden (at launch, before the
// list is first opened) the rebuild waits until it is shown: a big show's rows cost memory. In
// edit mode each row shows a delete button and a grip that drags the row to another place.
class TrackTableView : public ScrollView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 62;
    static constexpr QLatin1String kTrackCellIdentifier{"OutputTrackCell"};
    static constexpr QLatin1String kGroupCellIdentifier{"OutputTrackGroupCell"};
    using Entries = std::function<TrackItemList()>;

    TrackTableView(const QRect& frame, Entries entries, QWidget* parent = nullptr);

    void reloadData();
    void deleteRow(int row);
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);
    void deselectAll();

    int numberOfRows() const { return int(cells_.size()); }
    OutputItemTableCell* cellForRow(int row) const;
    Button* deleteButtonForRow(int row) const;
    View* gripForRow(int row) const;

    void setVisible(bool visible) override;

signals:
    void rowChosen(int row);
    void deleteRequested(int row);
    // A row dragged by its grip and let go at another place.
    void moveRequested(int fromRow, int toRow);

private:
    void rebuildRows();
    void layoutRows();
    int rowOf(const OutputItemTableCell* cell) const;
    void dragRow(OutputItemTableCell* cell, double grabY, double fingerY);
    void dropRow(OutputItemTableCell* cell);

    Entries entries_;
    std::vector<OutputItemTableCell*> cells_;
    std::vector<Button*> deleteButtons_;
    std::vector<View*> grips_;
    bool editing_ = false;
    bool rowsOutOfDate_ = false;
};
