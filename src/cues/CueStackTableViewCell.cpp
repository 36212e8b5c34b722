/*
 * Lays out a row of a stack's cue list and reports its menu and edit actions as notifications
 * carrying the cell. layoutContent places the labels and also tells two other views where to draw:
 * the row's backdrop for its icons and the view around the table for its rule.
 */
#include "cues/CueStackTableViewCell.h"

#include "cues/CueStackTableCellBGView.h"
#include "cues/StackNotificationNames.h"
#include "cues/StackTableView.h"
#include "cues/StacksUITableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "show/QTXOstrellaCueStackItem.h"

namespace {
constexpr float kBackdropMargin = 72.0f;
// The row's icon margin stays 10 to the right of the table's margin in both modes: 82 against 72,
// and 90 against 80 while editing.
constexpr float kRowBackdropMargin = 82.0f;
constexpr float kEditingBackdropMargin = 80.0f;
constexpr float kEditingRowBackdropMargin = 90.0f;
} // namespace

CueStackTableViewCell::CueStackTableViewCell(const QRect& frame, QWidget* parent)
    : StackTableViewCell(frame, kReuseIdentifier, parent)
    , backdrop_(new CueStackTableCellBGView(bounds(), this))
    , titleLabel_(newLabel(Qt::black, 18, true, contentView()))
    , fadeinLengthLabel_(newLabel(Qt::gray, 14, false, contentView()))
    , timeLengthLabel_(newLabel(Qt::gray, 14, false, contentView()))
    , refImageView_(new ImageView(contentView()))
{
    setBackdrop(backdrop_, backdrop_->highlightView());
    editButton()->raise();
}

void CueStackTableViewCell::layoutContent(bool editing)
{
    const int x = contentView()->bounds().x() + (editing ? kEditingShift : 0);
    refImageView_->setFrame(QRect(x, 0, 72, 72));
    titleLabel_->setFrame(QRect(x + 86, 12, 200, 20));
    // With x at 0 the time labels start at 94 and 159, each 12 right of the left edge of its icon
    // at 82 and 147. The gap of 65 has to match kHoldIconOffset in the backdrop.
    fadeinLengthLabel_->setFrame(QRect(x + 94, 41, 200, 14));
    timeLengthLabel_->setFrame(QRect(x + 159, 41, 200, 14));
    if (!editing)
        editButton()->setFrame(QRect(contentView()->width() - 32, 7, 32, 58));
    // Labels move with the content view, but the backdrop is created as a child of the cell, so
    // editing adds the content view's own x. If that were 40, the icons would go to 130 and the
    // rule to 120.
    const float contentX = float(contentView()->frame().x());
    backdrop_->setLeftMargin(editing ? contentX + kEditingRowBackdropMargin : kRowBackdropMargin);
    const StackTableView* list = table();
    if (auto* rules = list ? qobject_cast<StacksUITableView*>(list->parentWidget()) : nullptr)
        rules->setLeftMargin(editing ? contentX + kEditingBackdropMargin : kBackdropMargin);
}

void CueStackTableViewCell::launchMenuController()
{
    NotificationCenter::defaultCenter().post(
        StackNotificationName::LaunchMenuControllerFromStacksTableView, static_cast<StackTableViewCell*>(this));
}

void CueStackTableViewCell::editAction()
{
    NotificationCenter::defaultCenter().post(
        StackNotificationName::EditCueDetails, static_cast<StackTableViewCell*>(this));
}
