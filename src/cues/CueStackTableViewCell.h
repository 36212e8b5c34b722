/*
 * Declares the cue list row, which shares ownership of its stack item and exposes its labels and
 * picture so that other code can fill them. Storing an item does not update those views, and
 * layoutContent only positions them.
 */
#pragma once

#include "cues/StackTableViewCell.h"

#include <memory>

class CueStackTableCellBGView;
class ImageView;
class Label;
class QTXOstrellaCueStackItem;

// One row of a stack's cue list: picture, cue name, fade time and hold time, and the edit
// button that opens the item's details.
class CueStackTableViewCell : public StackTableViewCell {
    Q_OBJECT
public:
    // Differs from the stack list row's identifier, which keeps the two kinds of row apart.
    static constexpr char kReuseIdentifier[] = "PlaybackCueCell";

    explicit CueStackTableViewCell(const QRect& frame, QWidget* parent = nullptr);

    Label* titleLabel() const { return titleLabel_; }
    Label* fadeinLengthLabel() const { return fadeinLengthLabel_; }
    Label* timeLengthLabel() const { return timeLengthLabel_; }
    ImageView* refImageView() const { return refImageView_; }
    CueStackTableCellBGView* backdrop() const { return backdrop_; }
    const std::shared_ptr<QTXOstrellaCueStackItem>& representedItem() const { return representedItem_; }
    void setRepresentedItem(std::shared_ptr<QTXOstrellaCueStackItem> item) { representedItem_ = std::move(item); }

    void layoutContent(bool editing) override;

protected:
    void launchMenuController() override;
    void editAction() override;

private:
    // Held as its concrete type because layoutContent sets the icon margin on it.
    CueStackTableCellBGView* backdrop_;
    Label* titleLabel_;
    Label* fadeinLengthLabel_;
    Label* timeLengthLabel_;
    ImageView* refImageView_;
    std::shared_ptr<QTXOstrellaCueStackItem> representedItem_;
};
