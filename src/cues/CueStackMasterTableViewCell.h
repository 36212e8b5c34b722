/*
 * Declares the stack list row, which reaches its views through plain pointers and shares ownership
 * of the stack it stands for. Storing a stack changes nothing on screen, so the labels and the
 * picture have to be filled separately through their accessors.
 */
#pragma once

#include "cues/StackTableViewCell.h"

#include <memory>

class CueStackMasterTableCellBGView;
class ImageView;
class Label;
class QTXOstrellaCueStack;

// One row of the stack list: picture, name, item count and total time, and the edit button
// that opens the stack in the cue list.
class CueStackMasterTableViewCell : public StackTableViewCell {
    Q_OBJECT
public:
    static constexpr char kReuseIdentifier[] = "StackMasterCell";

    explicit CueStackMasterTableViewCell(const QRect& frame, QWidget* parent = nullptr);

    Label* titleLabel() const { return titleLabel_; }
    Label* timeLengthLabel() const { return timeLengthLabel_; }
    Label* fadeinLengthLabel() const { return fadeinLengthLabel_; }
    ImageView* refImageView() const { return refImageView_; }
    CueStackMasterTableCellBGView* backdrop() const { return backdrop_; }
    const std::shared_ptr<QTXOstrellaCueStack>& representedItem() const { return representedItem_; }
    // Passing null releases the row's hold on its stack.
    void setRepresentedItem(std::shared_ptr<QTXOstrellaCueStack> stack) { representedItem_ = std::move(stack); }

    // Reaches beyond the cell: it also sets the left margin of the view around the table.
    void layoutContent(bool editing) override;

protected:
    void launchMenuController() override;
    void editAction() override;

private:
    CueStackMasterTableCellBGView* backdrop_;
    Label* titleLabel_;
    Label* timeLengthLabel_;
    Label* fadeinLengthLabel_;
    ImageView* refImageView_;
    std::shared_ptr<QTXOstrellaCueStack> representedItem_;
};
