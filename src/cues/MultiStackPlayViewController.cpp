/*
 * Runs the stack list and steers the item list on the right from it. Two overlays mark rows: the
 * selection bar lies on the current stack, the dashed box on the stack shown on the right, and the
 * two may differ. A tap on a row makes its stack both current and shown and may start or stop
 * playback, while the row's edit button only shows it. Edits go through editor_ and are followed
 * by reloadList(), which also reports the shown stack's row; the overlays are placed after that.
 * The views exist only once view() has loaded them, so entry points that may run earlier go
 * through view() or an accessor that calls it.
 */
#include "cues/MultiStackPlayViewController.h"

#include "cues/CueStackMasterTableViewCell.h"
#include "cues/MovingSelectionUIView.h"
#include "cues/PieGraphView.h"
#include "cues/StackEditMenu.h"
#include "cues/StackNotificationNames.h"
#include "cues/StackPlayLayout.h"
#include "cues/StackPlayViewController.h"
#include "cues/StacksPasteableTableView.h"
#include "cues/StacksUITableView.h"
#include "cues/TransitionProgressView.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScreenTime.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaCueStackItem.h"

#include <QPainter>
#include <QVariantList>

namespace {
constexpr QSize kViewSize{512, 768};
constexpr int kMenuOffset = 22;
constexpr int kPointTargetSize = 40;
constexpr QColor kEvenRowColor{26, 26, 26, 51}; // 0.1 grey at 20 %
constexpr QColor kOddRowColor{0, 0, 0, 51};

// The dashed frame around the row of the stack the right half shows.
class ShownStackBox : public View {
public:
    using View::View;

protected:
    void draw(QPainter& painter) override
    {
        // Half-point offsets centre the one-point line on whole pixels. The top is one point lower
        // because placement() starts the box a point above its row: in a box 512 by 51 the line
        // runs from 0.5, 1.5 to 511.5, 50.5, so its top edge falls on the row's first point.
        painter.setPen(QPen(QColor(255, 255, 255, 140), 1.0, Qt::DashLine));
        painter.drawRect(QRectF(bounds()).adjusted(0.5, 1.5, -0.5, -0.5));
    }
};

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}
} // namespace

// lastScrollTime_ starts at the present time, so scrollToCurrent() holds still for the first
// moments just as it does after a drag. The observers are registered with this as their owner,
// which lets the destructor remove them in one call before their captured pointer goes stale.
MultiStackPlayViewController::MultiStackPlayViewController(StackList& stacks)
    : editor_(stacks)
    , stackDetailViewController_(std::make_unique<StackPlayViewController>())
    , lastScrollTime_(ScreenTime::now())
{
    setTitle(LocalizedStrings::localizedString(kStacksTitleKey));
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(
        StackNotificationName::ViewCueStackDetail, nullptr,
        [this](StackTableViewCell* cell) { viewCueStackDetails(cell); }, this);
    for (const Topic<NoPayload> topic :
        {NotificationName::UpdateStacksImageCache, NotificationName::UpdateMultiStackImageCache})
        center.addObserver(
            topic, nullptr,
            [this] {
                // The cached pictures must go before the reload, because the reload asks
                // rowPictures_ for each row's picture again.
                rowPictures_.resetImageCache();
                reloadList();
            },
            this);
    center.addObserver(
        StackNotificationName::LaunchMenuControllerFromMultiStacksTableView, nullptr,
        [this](StackTableViewCell* cell) { launchMenuFromRow(cell); }, this);
    center.addObserver(
        StackNotificationName::LaunchMenuControllerFromEmptyStacksTableView, nullptr,
        [this](const QVariantList& point) {
            // The point arrives as a list of x and y; a list of another length is ignored.
            if (point.size() == 2)
                launchMenuFromEmptyArea(QPointF(point.at(0).toDouble(), point.at(1).toDouble()));
        },
        this);
}

MultiStackPlayViewController::~MultiStackPlayViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void MultiStackPlayViewController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kViewSize));
    masterTableView_ = new StacksUITableView(root->bounds(), root);
    Autoresizing::setMask(masterTableView_, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    tableView_ = new StacksPasteableTableView(QRect(0, 2, root->width(), root->height() - 2), masterTableView_);
    Autoresizing::setMask(tableView_, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    tableView_->setBottomInset(StackPlayLayout::kBottomInset);
    tableView_->setDataSource(this);
    // Only the start of a drag by the user is noted here. scrollToCurrent() reads the time so that
    // playback does not pull the list away from under the finger.
    connect(tableView_, &ScrollView::willBeginDragging, this, [this] { lastScrollTime_ = ScreenTime::now(); });
    // Both overlays are children of the content view, so they scroll with the rows. Row -1 gives
    // them the parking frame at the top, and they stay hidden until there is a stack to mark.
    dashedBoxView_ = new ShownStackBox(placement(-1), tableView_->contentView());
    dashedBoxView_->setUserInteractionEnabled(false);
    dashedBoxView_->hide();
    selectionView_ = new MovingSelectionUIView(placement(-1), tableView_->contentView());
    selectionView_->setImage(Image::named(kSelectionImageName));
    selectionView_->addPlayIconView();
    selectionView_->transProgressView()->setShownLevel(0.0);
    selectionView_->hide();
    editMenu_ = new StackEditMenu(root);
    setView(root);
}

StacksPasteableTableView* MultiStackPlayViewController::tableView()
{
    // view() builds the hierarchy on first use; before that the field has nothing to return. The
    // three accessors below work the same way.
    view();
    return tableView_;
}

StacksUITableView* MultiStackPlayViewController::masterTableView()
{
    view();
    return masterTableView_;
}

MovingSelectionUIView* MultiStackPlayViewController::selectionView()
{
    view();
    return selectionView_;
}

View* MultiStackPlayViewController::dashedBoxView()
{
    view();
    return dashedBoxView_;
}

void MultiStackPlayViewController::reloadList()
{
    // The accessor loads the view if needed, so the code after a reloadList() can use the view
    // fields directly. The overlays are raised again because the reload may put new cells above
    // them, the bar last so that it lies over the dashed box when both mark one row.
    tableView()->reloadData();
    dashedBoxView_->raise();
    selectionView_->raise();
    tellShownStack();
}

// The list's edits move the shown stack's row, and playback and remote control take the
// shown items by that row; a stack the list no longer holds is shown no more (-1).
void MultiStackPlayViewController::tellShownStack()
{
    if (stackShown_)
        stackShown_(editor_.rowOf(stackDetailViewController_->playbackStack()));
}

void MultiStackPlayViewController::setHostControls(
    Button* stackNameLabel, Button* cueAddButton, Button* cuesEditButton, Button* stackTimingButton)
{
    // The label is kept apart as well because its title follows the shown stack. Each pointer may
    // be null; the users of both fields check for that.
    stackNameLabel_ = stackNameLabel;
    hostControls_ = {stackNameLabel, cueAddButton, cuesEditButton, stackTimingButton};
}

void MultiStackPlayViewController::enableHostControls(bool enabled)
{
    for (Button* control : hostControls_) {
        if (control)
            control->setEnabled(enabled);
    }
}

int MultiStackPlayViewController::numberOfRows() const
{
    return editor_.stackCount();
}

TableViewCell* MultiStackPlayViewController::cellForRow(StackTableView& table, int row)
{
    // Builds a new cell on each call, so everything that depends on state, such as the dimmed edit
    // button of the playing row, changes only with a reload. A row without a stack gets empty
    // texts and the default picture.
    auto* cell = new CueStackMasterTableViewCell(QRect(0, 0, table.width(), TableViewCell::kDefaultHeight));
    const auto stack = editor_.stackAt(row);
    cell->setRepresentedItem(stack);
    cell->setBackdropColor(row % 2 == 1 ? kOddRowColor : kEvenRowColor);
    cell->titleLabel()->setTextColor(Qt::white);
    cell->titleLabel()->setText(stack ? stack->name().value_or(QString()) : QString());
    cell->timeLengthLabel()->setText(stack ? StackListEditor::timeText(*stack) : QString());
    cell->fadeinLengthLabel()->setText(stack ? StackListEditor::countText(*stack) : QString());
    const auto items = stack ? stack->cues() : nullptr;
    // The first item's cue supplies the row's picture. A stack without items passes null, and a
    // null picture falls back to the default image.
    const auto first = items && !items->empty() ? items->front() : nullptr;
    const Image picture = rowPictures_.pictureForRow(row, first ? first->cue() : nullptr);
    cell->refImageView()->setImage(picture.isNull() ? Image::named(kDefaultImageName) : picture);
    cell->editButton()->setAlpha(isPlaying_ && row == currentSelectedStackIndex() ? kDimmedEditButton : 1.0);
    return cell;
}

QRect MultiStackPlayViewController::placement(int row) const
{
    // An invalid row gives the parking frame at y -1, which also serves an empty list. The row is
    // checked against the table and not the editor, so edits reload the list before they place an
    // overlay.
    if (!tableView_ || row < 0 || row >= tableView_->numberOfRows())
        return QRect(0, -1, kBarWidth, StackPlayLayout::kBarHeight);
    const QRect rect = tableView_->rectForRow(row);
    // Starts one point higher and keeps the bottom edge: a row at y 100 with height 50 gives y 99
    // and height 51.
    return QRect(rect.x(), rect.y() - 1, rect.width(), rect.height() + 1);
}

void MultiStackPlayViewController::placeAnimated(View* view, int row, double seconds)
{
    Animation(StackPlayLayout::secondsOnScreen(*view, seconds)).frame(view, placement(row)).commit();
}

// Shows a stack on the right without making it current. The stack must not be null, since its name
// is read for the label. Callers still have to place the dashed box and decide whether the right
// half shows its selection bar.
void MultiStackPlayViewController::openOnRight(const std::shared_ptr<QTXOstrellaCueStack>& stack)
{
    StackPlayViewController& right = *stackDetailViewController_;
    right.setPlaybackStack(stack);
    tellShownStack();
    right.reloadList();
    if (stackNameLabel_)
        stackNameLabel_->setTitle(stack->name().value_or(QString()));
    enableHostControls(true);
}

// Empties the right half and disables the host's controls. The dashed box is left to the callers:
// commitDelete() moves it, loadTracksInfoAfterFileOpenWithIndex() hides it.
void MultiStackPlayViewController::clearRight()
{
    StackPlayViewController& right = *stackDetailViewController_;
    right.resetPosition();
    if (stackNameLabel_)
        stackNameLabel_->setTitle(kNoStackTitle);
    enableHostControls(false);
    right.reloadList();
    right.selectionView()->hide();
}

// Used when the shown stack is not the current one or has no items: no item on the right may then
// look selected, so the bar is hidden and put back at the top with index 0.
void MultiStackPlayViewController::resetRightBar()
{
    StackPlayViewController& right = *stackDetailViewController_;
    right.hideSelectionView();
    right.setSelectedCueIndex(0);
    right.selectionView()->setFrame(QRect(0, -1, right.view()->width(), StackPlayLayout::kBarHeight));
}

void MultiStackPlayViewController::didSelectRow(int row)
{
    const auto stack = editor_.stackAt(row);
    StackPlayViewController& right = *stackDetailViewController_;
    // The stack is opened before the index changes below. setCurrentSelectedStackIndex() then
    // finds the shown stack at the new index and keeps the right bar, where the previously shown
    // stack would make it reset the bar.
    openOnRight(stack);
    right.setIsCurrentPlayingStack(true);
    const bool hasItems = !stack->cues()->empty();
    if (hasItems) {
        right.selectionView()->show();
        right.selectionView()->setAlpha(1.0);
        right.setSelectedStackIndex(right.selectedCueIndex());
    } else {
        right.selectionView()->hide();
    }
    placeAnimated(dashedBoxView_, row, kMoveSeconds);
    // A tap on the stack that is already current posts nothing, so its playback is not disturbed.
    // Another stack posts the selection change, or a stop when it has no items to play.
    if (row != currentSelectedStackIndex()) {
        setCurrentSelectedStackIndex(row);
        post(hasItems ? NotificationName::PlayStackSelectionIndexChange : NotificationName::StopCueStackPlayback);
    }
}

void MultiStackPlayViewController::setCurrentSelectedStackIndex(int index)
{
    view();
    // The reload comes before the slide, so that placement() sees the present rows. The dashed box
    // is not moved here: when the current stack changes from row 2 to row 3, the right half goes
    // on showing the stack of row 2.
    editor_.setCurrentSelectedStackIndex(index);
    reloadList();
    selectionView_->slideTo(placement(index), kMoveSeconds);
    scrollToCurrent(index);
    StackPlayViewController& right = *stackDetailViewController_;
    const auto shown = right.playbackStack();
    // An empty shown stack has no item to mark. Otherwise the right bar appears when nothing is
    // shown, the list is empty or the shown stack is the new current one; a shown stack that is
    // not current gets its bar reset.
    if (shown && shown->cues()->empty())
        resetRightBar();
    else if (!shown || editor_.stackCount() == 0 || shown == editor_.stackAt(index))
        right.showSelectionViewAnimated(false);
    else
        resetRightBar();
}

void MultiStackPlayViewController::scrollToCurrent(int index)
{
    // Leaves the list alone shortly after the user dragged it, and for an index outside the rows.
    if (ScreenTime::now() - lastScrollTime_ < StackPlayLayout::kScrollPauseSeconds || index < 0
        || index >= numberOfRows())
        return;
    // The visible area is taken shorter than the table by the inset, so a row reaching into that
    // lower strip counts as not visible and is scrolled to.
    const QRect visible(0, tableView_->contentOffset().y(), tableView_->width(),
        tableView_->height() - StackPlayLayout::kVisibleHeightInset);
    const QRect row = tableView_->rectForRow(index);
    if (visible.contains(row))
        return;
    const int contentHeight = numberOfRows() * StackTableView::kRowHeight;
    const int backdropHeight = masterTableView_->height();
    // Normally the row goes to the top. Near the end too little content follows for that, so the
    // list goes to its end instead. With 30 rows of 50 points and a backdrop of 768, row 5 scrolls
    // to 250, but row 20 at y 1000 has only 500 points left and gives 1500 - 768 = 732 plus the
    // inset. A short list can give a negative offset, which clampedOffset() has to deal with.
    const bool nearEnd = index == numberOfRows() - 1 || contentHeight - row.y() < backdropHeight;
    const int offset = nearEnd ? contentHeight - backdropHeight + StackPlayLayout::kVisibleHeightInset : row.y();
    tableView_->setContentOffset(tableView_->clampedOffset(QPoint(0, offset)), tableView_->isVisible());
}

void MultiStackPlayViewController::addAction()
{
    view();
    editor_.addStack();
    reloadList();
    selectionView_->show();
    dashedBoxView_->show();
    // Only the first stack of an empty list opens on the right at once. Later ones are scrolled
    // into view, and the right half keeps the stack it shows.
    if (editor_.stackCount() == 1)
        openOnRight(editor_.stackAt(0));
    else
        tableView_->scrollToRow(editor_.stackCount() - 1, tableView_->isVisible());
    enableHostControls(true);
}

void MultiStackPlayViewController::copy()
{
    // The stack was remembered by launchMenuFromRow(); a menu opened on the empty area clears it,
    // which leaves nothing to copy.
    if (currentSelectedItemForEdit_)
        editor_.copyStack(currentSelectedItemForEdit_);
}

void MultiStackPlayViewController::paste()
{
    // A negative result means that nothing was pasted, so the list and the overlays stay as they
    // are.
    if (editor_.pasteStack() < 0)
        return;
    selectionView_->show();
    dashedBoxView_->show();
    reloadList();
    tableView_->scrollToRow(editor_.stackCount() - 1, false);
}

void MultiStackPlayViewController::commitDelete(int row)
{
    StackPlayViewController& right = *stackDetailViewController_;
    // Has to be decided before the deletion, because afterwards the same row number belongs to the
    // next stack or to none.
    const bool clearsRight = right.playbackStack() && right.playbackStack() == editor_.stackAt(row);
    if (clearsRight)
        clearRight();
    const bool remain = editor_.deleteStack(row);
    reloadList();
    if (remain) {
        selectionView_->setFrame(placement(currentSelectedStackIndex()));
    } else {
        // With the last stack gone the list leaves its editing mode, gets its start margin back
        // and parks both overlays.
        finishEditSavedFiles();
        masterTableView_->setLeftMargin(StacksUITableView::kStartMargin);
        resetPosition();
    }
    // The box has lost its stack, so it joins the bar on the current row. In an emptied list
    // placement() returns the parking frame again.
    if (clearsRight)
        dashedBoxView_->setFrame(placement(currentSelectedStackIndex()));
}

void MultiStackPlayViewController::moveRow(int from, int to)
{
    const bool changed = editor_.moveStack(from, to);
    reloadList();
    if (changed)
        selectionView_->setFrame(placement(currentSelectedStackIndex()));
    // The box follows its stack, not its row number. If the shown stack is at row 2 and row 0 is
    // moved to row 3, the stack is now at row 1 and the box goes there.
    const int shownRow = editor_.rowOf(stackDetailViewController_->playbackStack());
    if (shownRow >= 0)
        dashedBoxView_->setFrame(placement(shownRow));
}

void MultiStackPlayViewController::viewCueStackDetails(StackTableViewCell* cell)
{
    // A null cell or one that this table does not hold gives a negative index and is ignored. The
    // rest neither changes the current stack nor posts anything, so a playing stack plays on while
    // another is looked at.
    const int index = cell ? tableView()->rowOfCell(cell) : -1;
    if (index < 0)
        return;
    const auto stack = editor_.stackAt(index);
    openOnRight(stack);
    dashedBoxView_->setFrame(placement(index));
    StackPlayViewController& right = *stackDetailViewController_;
    const bool current = index == currentSelectedStackIndex();
    right.setIsCurrentPlayingStack(current);
    if (!stack->cues()->empty() && current)
        right.showSelectionViewAnimated(false);
    else
        resetRightBar();
}

void MultiStackPlayViewController::reloadPlaybackStackViewForIndex(int index)
{
    const auto stack = editor_.stackAt(index);
    if (!stack)
        return;
    openOnRight(stack);
    // openOnRight() does not load this controller's view, so the box is taken through its
    // accessor, which makes sure that box and table exist before the row is placed.
    dashedBoxView()->setFrame(placement(index));
    StackPlayViewController& right = *stackDetailViewController_;
    if (index == currentSelectedStackIndex()) {
        right.setSelectedStackIndex(right.selectedCueIndex());
        right.showSelectionViewAnimated(true);
    } else {
        resetRightBar();
    }
}

void MultiStackPlayViewController::loadTracksInfoAfterFileOpenWithIndex(int index)
{
    reloadList();
    StackPlayViewController& right = *stackDetailViewController_;
    const auto stack = editor_.stackAt(index);
    // With no stack at the index the right half is emptied, and the box has nothing to frame.
    if (!stack) {
        clearRight();
        dashedBoxView_->hide();
        return;
    }
    selectionView_->show();
    right.selectionView()->show();
    dashedBoxView_->show();
    openOnRight(stack);
    dashedBoxView_->setFrame(placement(index));
    // The opened stack counts as the current one on the right, but no notification is posted from
    // here, so opening a file does not start playback by this path.
    right.setIsCurrentPlayingStack(true);
}

void MultiStackPlayViewController::setIsPlaying(bool playing)
{
    isPlaying_ = playing;
    // The reload redraws the edit buttons: the current row's is dimmed during playback and full
    // again after it.
    reloadList();
}

void MultiStackPlayViewController::togglePlayIconAnimation(bool animating)
{
    selectionView()->setPlayIconAnimating(animating);
}

void MultiStackPlayViewController::editSavedFiles()
{
    // Playback is told to stop before the rows can be deleted or moved. The overlays stay hidden
    // during editing until finishEditSavedFiles() brings them back.
    post(NotificationName::StopCueStackPlayback);
    selectionView()->hide();
    dashedBoxView_->hide();
    tableView_->setEditing(true);
    reloadList();
}

void MultiStackPlayViewController::finishEditSavedFiles()
{
    tableView()->setEditing(false);
    reloadList();
    if (editor_.stackCount() == 0) {
        selectionView_->hide();
        dashedBoxView_->hide();
        dashedBoxView_->setFrame(placement(-1));
        return;
    }
    // The edits may have moved the shown stack, so its row is looked up anew. If the list no
    // longer holds it, the box keeps its frame.
    const int shownRow = editor_.rowOf(stackDetailViewController_->playbackStack());
    if (shownRow >= 0)
        dashedBoxView_->setFrame(placement(shownRow));
    selectionView_->show();
    dashedBoxView_->show();
}

void MultiStackPlayViewController::finishClearAll()
{
    // Read first, because finishEditSavedFiles() ends the editing mode. For an emptied list that
    // call also hides the overlays, so they are hidden here only when it did not run.
    const bool editing = tableView()->isEditing();
    if (editing)
        finishEditSavedFiles();
    masterTableView_->setLeftMargin(StacksUITableView::kStartMargin);
    if (!editing) {
        selectionView_->hide();
        dashedBoxView_->hide();
    }
    dashedBoxView_->setFrame(placement(-1));
    editor_.setCopiedStack(nullptr);
}

void MultiStackPlayViewController::resetPosition()
{
    view();
    isPlaying_ = false;
    // Goes straight to the editor: this class's own setter would also reload the list, slide the
    // bar and scroll.
    editor_.setCurrentSelectedStackIndex(0);
    selectionView_->setFrame(placement(-1));
    dashedBoxView_->setFrame(placement(-1));
}

void MultiStackPlayViewController::launchMenuFromRow(StackTableViewCell* cell)
{
    // The check also protects the cast below: rows of this table are made in cellForRow() as
    // CueStackMasterTableViewCell, while a cell from elsewhere could be of another type.
    if (!cell || tableView()->rowOfCell(cell) < 0)
        return;
    currentSelectedItemForEdit_ = static_cast<CueStackMasterTableViewCell*>(cell)->representedItem();
    const QRect target = cell->frame().translated(0, kMenuOffset);
    // Cell frames are in content coordinates, which move with scrolling; the menu is placed in the
    // root view and needs them converted.
    const QPoint origin = tableView_->contentView()->mapTo(view(), target.topLeft());
    const int commands
        = (editor_.canPaste() ? StackEditMenu::Paste : 0) | (currentSelectedItemForEdit_ ? StackEditMenu::Copy : 0);
    // Just Copy and Paste can be offered, so a command other than Copy means Paste.
    editMenu_->showMenu(QRect(origin, target.size()), commands,
        [this](StackEditMenu::Command command) { command == StackEditMenu::Copy ? copy() : paste(); });
}

void MultiStackPlayViewController::launchMenuFromEmptyArea(const QPointF& point)
{
    view();
    currentSelectedItemForEdit_ = nullptr;
    const QPoint origin = tableView_->contentView()->mapTo(view(), point.toPoint());
    // Makes a touch point into a target for the menu, centred sideways on it: a point at x 200
    // gives a square from 180 to 220 that starts at the point's height.
    const QRect target(origin.x() - kPointTargetSize / 2, origin.y(), kPointTargetSize, kPointTargetSize);
    editMenu_->showMenu(
        target, editor_.canPaste() ? StackEditMenu::Paste : 0, [this](StackEditMenu::Command) { paste(); });
}
