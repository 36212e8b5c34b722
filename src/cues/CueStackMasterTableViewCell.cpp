/*
 * Lays out a row of the stack list and turns its menu and edit actions into notifications that
 * carry the cell, leaving the response to their observers. The constructor creates the labels and
 * the picture in the content view; layoutContent then places them for normal or editing mode and
 * moves the rule drawn by the view around the table to match.
 */
#include "cues/CueStackMasterTableViewCell.h"

#include "cues/CueStackMasterTableCellBGView.h"
#include "cues/StackNotificationNames.h"
#include "cues/StackTableView.h"
#include "cues/StacksUITableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "show/QTXOstrellaCueStack.h"

namespace {
constexpr float kBackdropMargin = 72.0f;
}

CueStackMasterTableViewCell::CueStackMasterTableViewCell(const QRect& frame, QWidget* parent)
    : StackTableViewCell(frame, kReuseIdentifier, parent)
    , backdrop_(new CueStackMasterTableCellBGView(bounds(), this))
    , titleLabel_(newLabel(Qt::black, 20, true, contentView()))
    , timeLengthLabel_(newLabel(Qt::gray, 14, false, contentView()))
    , fadeinLengthLabel_(newLabel(Qt::gray, 14, false, contentView()))
    , refImageView_(new ImageView(contentView()))
{
    setBackdrop(backdrop_, backdrop_->highlightView());
    // Raised last so that the views created above cannot cover the button.
    editButton()->raise();
}

void CueStackMasterTableViewCell::layoutContent(bool editing)
{
    const int x0 = contentView()->bounds().x();
    const int shift = editing ? kEditingShift : 0;
    refImageView_->setFrame(QRect(x0 + shift, editing ? -1 : 0, 72, 72));
    // While editing, the title moves by a fixed 7, from 85 to 92, and not by kEditingShift as the
    // time labels do.
    titleLabel_->setFrame(QRect(x0 + 85 + (editing ? 7 : 0), 11, 197, 24));
    timeLengthLabel_->setFrame(QRect(x0 + 157 + shift, 41, 197, 14));
    fadeinLengthLabel_->setFrame(QRect(x0 + 85 + shift, 41, 197, 14));
    if (!editing)
        editButton()->setFrame(QRect(contentView()->width() - 32, 7, 32, 58));
    // The backdrop's middle rule follows the content, which editing moves right.
    const StackTableView* list = table();
    // A cell without a table, or whose table has a parent of another class, skips this step.
    if (auto* rules = list ? qobject_cast<StacksUITableView*>(list->parentWidget()) : nullptr)
        rules->setLeftMargin(
            editing ? float(contentView()->frame().x()) + kBackdropMargin + kEditingShift : kBackdropMargin);
}

void CueStackMasterTableViewCell::launchMenuController()
{
    // The payload is typed as the base class pointer, the same type the stack item cell posts.
    NotificationCenter::defaultCenter().post(
        StackNotificationName::LaunchMenuControllerFromMultiStacksTableView, static_cast<StackTableViewCell*>(this));
}

void CueStackMasterTableViewCell::editAction()
{
    NotificationCenter::defaultCenter().post(
        StackNotificationName::ViewCueStackDetail, static_cast<StackTableViewCell*>(this));
}
