/*
 * Runs the pane that shows one stack's items: it builds the list, fills its rows and moves a
 * selection bar over them. Changes of the items go through editor_; the list is then reloaded and,
 * where the selection may have moved, the bar is placed again. The bar lies in the list's content
 * view, so it scrolls with the rows and is raised after a reload to stay on top. It has two
 * separate switches, hidden and alpha, set by different methods. Methods that may run before
 * loadView call view() first.
 */
#include "cues/StackPlayViewController.h"

#include "cues/CueStackTableCellBGView.h"
#include "cues/CueStackTableViewCell.h"
#include "cues/MovingSelectionUIView.h"
#include "cues/PieGraphView.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackEditMenu.h"
#include "cues/StackNotificationNames.h"
#include "cues/StackPlayLayout.h"
#include "cues/StackTimecode.h"
#include "cues/StacksPlayUITableView.h"
#include "cues/TransitionProgressView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScreenTime.h"
#include "show/NotificationNames.h"

#include <QVariantList>

namespace {
constexpr QSize kViewSize{512, 768};
constexpr int kMenuOffset = 22;
constexpr int kPointTargetSize = 40;
constexpr double kBarMoveSeconds = 0.15;
constexpr double kBarMoveSlowSeconds = 0.3;
constexpr double kShowBarSeconds = 0.25;
constexpr double kProgressFadeSeconds = 0.3;
constexpr QColor kEvenRowColor{26, 26, 26, 51}; // 0.1 grey at 20 %
constexpr QColor kOddRowColor{0, 0, 0, 51};

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

QColor rowColor(int row)
{
    return row % 2 == 0 ? kEvenRowColor : kOddRowColor;
}
} // namespace

// The scroll clock starts at now, so the list does not scroll by itself in the first three seconds
// either.
StackPlayViewController::StackPlayViewController()
    : lastScrollTime_(ScreenTime::now())
{
    auto& center = NotificationCenter::defaultCenter();
    // Both observers are registered with this as their last argument, which is the key the
    // destructor removes them by.
    center.addObserver(
        StackNotificationName::LaunchMenuControllerFromStacksTableView, nullptr,
        [this](StackTableViewCell* cell) { launchMenuFromRow(cell); }, this);
    center.addObserver(
        StackNotificationName::LaunchMenuControllerFromEmptyStackCuesTableView, nullptr,
        [this](const QVariantList& point) {
            // Checking the size first keeps at(1) inside the list.
            if (point.size() == 2)
                launchMenuFromEmptyArea(QPointF(point.at(0).toDouble(), point.at(1).toDouble()));
        },
        this);
}

StackPlayViewController::~StackPlayViewController()
{
    // The callbacks hold a bare this, so they have to go before the object does.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void StackPlayViewController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kViewSize));
    masterTableView_ = new StacksPlayUITableView(root->bounds(), root);
    Autoresizing::setMask(masterTableView_, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    tableView_ = new StackCuesPasteableTableView(QRect(0, 2, root->width(), root->height() - 2), masterTableView_);
    Autoresizing::setMask(tableView_, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    tableView_->setBottomInset(StackPlayLayout::kBottomInset);
    tableView_->setDataSource(this);
    // A drag by hand restarts the pause, so a selection move just after it does not pull the list
    // away from the operator.
    connect(tableView_, &ScrollView::willBeginDragging, this, [this] { lastScrollTime_ = ScreenTime::now(); });
    // As a child of the content view the bar shares its coordinates with rectForRow.
    selectionView_ = new MovingSelectionUIView(
        QRect(0, -1, root->width(), StackPlayLayout::kBarHeight), tableView_->contentView());
    Autoresizing::setMask(selectionView_, Autoresizing::FlexibleWidth);
    selectionView_->hide();
    selectionView_->transProgressView()->setShownLevel(0.0);
    editMenu_ = new StackEditMenu(root);
    setView(root);
}

StackCuesPasteableTableView* StackPlayViewController::tableView()
{
    view();
    return tableView_;
}

StacksPlayUITableView* StackPlayViewController::masterTableView()
{
    view();
    return masterTableView_;
}

MovingSelectionUIView* StackPlayViewController::selectionView()
{
    view();
    return selectionView_;
}

void StackPlayViewController::reloadList()
{
    tableView()->reloadData();
    selectionView_->raise();
}

void StackPlayViewController::appendItems(const std::vector<std::shared_ptr<QTXOstrellaCueStackItem>>& items)
{
    if (items.empty())
        return;
    editor_.appendItems(items);
    reloadList();
    // New items are appended, so the last row is brought into view. The selected index has not
    // changed, and the bar goes back to it.
    tableView_->scrollToRow(numberOfRows() - 1, false);
    setSelectedStackIndex(editor_.selectedCueIndex());
    if (editor_.isCurrentPlayingStack())
        showSelectionViewAnimated(false);
}

int StackPlayViewController::numberOfRows() const
{
    return editor_.itemCount();
}

// Builds a new cell on each call, so nothing from another row can linger. A missing item, cue or
// time falls back to an empty title, a zero or the tracks picture.
TableViewCell* StackPlayViewController::cellForRow(StackTableView& table, int row)
{
    auto* cell = new CueStackTableViewCell(QRect(0, 0, table.width(), TableViewCell::kDefaultHeight));
    const auto item = editor_.itemAt(row);
    const auto cue = item ? item->cue() : nullptr;
    cell->setRepresentedItem(item);
    cell->setBackdropColor(rowColor(row));
    cell->titleLabel()->setTextColor(Qt::white);
    cell->titleLabel()->setText(cue ? cue->name().value_or(QString()) : QString());
    cell->timeLengthLabel()->setText(
        StackTimecode::fromTotalSeconds(item ? item->cuePlaybackDuration().value_or(0.0f) : 0.0f));
    cell->fadeinLengthLabel()->setText(
        QString::asprintf("%.1fs", double(item ? item->transitionDurationIn().value_or(0.0f) : 0.0f)));
    const int type = cue ? cue->cueType().value_or(QTXOstrellaCue::FromTracks) : QTXOstrellaCue::FromTracks;
    const bool fromInput = type == QTXOstrellaCue::FromDMXInput || type == QTXOstrellaCue::VisualizerData;
    const Image picture = rowPictures_.pictureForRow(row, cue);
    cell->refImageView()->setImage(
        picture.isNull() ? Image::named(fromInput ? kDefaultInputImageName : kDefaultTracksImageName) : picture);
    return cell;
}

void StackPlayViewController::didSelectRow(int row)
{
    // Shown first, because scrollToSelection does nothing for a hidden bar whose alpha is not 0.
    // Playback is told last, once the bar is on its way.
    selectionView_->show();
    setSelectedCueIndex(row);
    editor_.selectRow(row);
}

QRect StackPlayViewController::barFrameForRow(int row) const
{
    // The bar starts one unit above its row: a row at y 0 with height 73 gives y -1 and height 74,
    // the frame set in loadView.
    const QRect rect = tableView_->rectForRow(row);
    return QRect(rect.x(), rect.y() - 1, rect.width(), rect.height() + 1);
}

void StackPlayViewController::setSelectedCueIndex(int index)
{
    view();
    editor_.setSelectedCueIndex(index);
    if (editor_.isEditing())
        selectionView_->hide();
    // An index outside the list is still stored; only the bar, the timer and the scrolling are
    // left alone.
    if (!editor_.isRow(index))
        return;
    const QRect target = barFrameForRow(index);
    // Stopped before the bar leaves its row; showCueProgress starts it again.
    post(NotificationName::StopPlaybackProgressUpdateTimer);
    double seconds = kBarMoveSeconds;
    if (isPlaying_) {
        const auto item = editor_.itemAt(index);
        // Half the fade plus the hold sets the pace, so that the slide is shorter than this time.
        // Fade 1 and hold 2 give 2.5, a slide of 0.3 s; fade 0.4 and hold 0.1 give 0.3, a slide of
        // 0.15 s; fade 0.2 and hold 0.1 give 0.2, and the bar jumps.
        const float v = item->transitionDurationIn().value_or(0.0f) / 2.0f + item->cuePlaybackDuration().value_or(0.0f);
        seconds = v >= 0.5f ? kBarMoveSlowSeconds : v >= 0.25f ? kBarMoveSeconds : 0.0;
    }
    // A bar at alpha 0 is placed at once, since nobody would see it slide.
    moveBar(target, selectionView_->alpha() != 0.0 ? seconds : 0.0);
    scrollToSelection(target, index);
}

void StackPlayViewController::moveBar(const QRect& target, double seconds)
{
    selectionView_->slideTo(target, seconds);
}

void StackPlayViewController::scrollToSelection(const QRect& target, int row)
{
    // In edit mode the bar is hidden with its alpha untouched, which blocks scrolling. A bar
    // merely faded out by hideSelectionView does not.
    const bool barAllowsScroll = !selectionView_->isHidden() || selectionView_->alpha() == 0.0;
    // The item detail popover points at its row, so the row stays where it is.
    const bool detailOpen = itemDetailShown_ && itemDetailShown_();
    if (ScreenTime::now() - lastScrollTime_ < StackPlayLayout::kScrollPauseSeconds || !barAllowsScroll || detailOpen)
        return;
    const int offsetY = tableView_->contentOffset().y();
    // In content coordinates, less the strip at the bottom: a list 766 high at offset 0 counts as
    // visible down to 709.
    const QRect visible(0, offsetY, tableView_->width(), tableView_->height() - StackPlayLayout::kVisibleHeightInset);
    if (visible.contains(target))
        return;
    const int contentHeight = numberOfRows() * StackTableView::kRowHeight;
    const int backdropHeight = masterTableView_->height();
    const QRect rowRect = tableView_->rectForRow(row);
    // Rows near the end scroll the list to its end instead of to the top. With content 2000 high
    // and a backdrop of 768, this holds for rows starting below 1232, and the offset is 1289. A
    // short list makes the offset negative, hence clampedOffset.
    const bool nearEnd = row == numberOfRows() - 1 || contentHeight - rowRect.y() < backdropHeight;
    const int offset = nearEnd ? contentHeight - backdropHeight + StackPlayLayout::kVisibleHeightInset : rowRect.y();
    tableView_->setContentOffset(tableView_->clampedOffset(QPoint(0, offset)), tableView_->isVisible());
}

void StackPlayViewController::setSelectedStackIndex(int row)
{
    view();
    // The row is one of this list's items. The bar is placed at once, with no slide, no scrolling
    // and no post, unlike in setSelectedCueIndex.
    selectionView_->setFrame(barFrameForRow(row));
}

void StackPlayViewController::showSelectionViewAnimated(bool animated)
{
    view();
    // Showing undoes hide(), and the alpha of 1 undoes hideSelectionView; the bar needs both to be
    // seen.
    selectionView_->show();
    Animation(StackPlayLayout::secondsOnScreen(*selectionView_, animated ? kShowBarSeconds : 0.0))
        .alpha(selectionView_, 1.0)
        .commit();
}

void StackPlayViewController::hideSelectionView()
{
    view();
    // The bar is not hidden, so selection moves still place it and scroll the list.
    selectionView_->setAlpha(0.0);
}

void StackPlayViewController::hideSelectionSubViews()
{
    view();
    selectionView_->progressView()->setPercentComplete(0.0f);
    selectionView_->progressView()->setAlpha(0.0);
}

void StackPlayViewController::showTransitionProgress()
{
    view();
    TransitionProgressView* bar = selectionView_->transProgressView();
    // Emptied before it fades in, so the fill of the previous transition does not show.
    bar->setPercentComplete(0.0f);
    // Starts from the present level, so a fade begun halfway goes on without a jump.
    Animation(StackPlayLayout::secondsOnScreen(*selectionView_, kProgressFadeSeconds))
        .value(bar, bar->shownLevel(), 1.0, [bar](double level) { bar->setShownLevel(level); })
        .commit();
    post(NotificationName::StartTransitionProgressUpdateTimer);
}

void StackPlayViewController::hideTransitionProgress()
{
    view();
    selectionView_->transProgressView()->setShownLevel(0.0);
    post(NotificationName::StopTransitionProgressUpdateTimer);
}

void StackPlayViewController::showCueProgress()
{
    view();
    Animation(StackPlayLayout::secondsOnScreen(*selectionView_, kProgressFadeSeconds))
        .alpha(selectionView_->progressView(), 1.0)
        .commit();
    post(NotificationName::StartPlaybackProgressUpdateTimer);
}

void StackPlayViewController::hideCueProgress()
{
    view();
    // Only the graph's alpha changes; its percentage stays until the next update or
    // hideSelectionSubViews.
    selectionView_->progressView()->setAlpha(0.0);
    post(NotificationName::StopPlaybackProgressUpdateTimer);
}

void StackPlayViewController::updateCurrentTransitionProgress(float fraction)
{
    selectionView()->transProgressView()->setPercentComplete(fraction);
}

void StackPlayViewController::updateCurrentCueProgress(float fraction)
{
    selectionView()->progressView()->setPercentComplete(fraction);
}

void StackPlayViewController::resetPosition()
{
    view();
    isPlaying_ = false;
    editor_.resetPosition();
    selectionView_->setFrame(QRect(0, -1, view()->width(), StackPlayLayout::kBarHeight));
}

void StackPlayViewController::finishClearAll()
{
    view();
    if (editor_.isEditing()) {
        finishEditSavedFiles();
        masterTableView_->setLeftMargin(StacksPlayUITableView::kStartMargin);
    }
    editor_.setSelectedCueIndex(0);
    selectionView_->setFrame(QRect(0, -1, view()->width(), StackPlayLayout::kBarHeight));
    // Unlike resetPosition, this also drops the copied item, while the shown stack stays set.
    editor_.setCopiedStackItem(nullptr);
}

void StackPlayViewController::editSavedFiles()
{
    view();
    if (editor_.itemCount() > 0)
        selectionView_->progressView()->setAlpha(0.0);
    // Playback is stopped before the rows switch to editing.
    editor_.beginEditing();
    selectionView_->hide();
    tableView_->setEditing(true);
    selectionView_->raise();
}

void StackPlayViewController::finishEditSavedFiles()
{
    view();
    editor_.endEditing();
    tableView_->setEditing(false);
    // An emptied list has no row for the bar, so it stays hidden.
    selectionView_->setVisible(editor_.itemCount() > 0);
    selectionView_->raise();
}

void StackPlayViewController::launchMenuFromRow(StackTableViewCell* cell)
{
    // The topic reaches its observers whichever list posted it, so a cell of another table is
    // ignored. Cells of this table come from cellForRow, which makes the cast below valid.
    if (tableView()->rowOfCell(cell) < 0)
        return;
    // The item is kept rather than its row, so the command still finds it if rows move while the
    // menu is open.
    currentSelectedItemForEdit_ = static_cast<CueStackTableViewCell*>(cell)->representedItem();
    const QRect target = cell->frame().translated(0, kMenuOffset);
    // Cell frames are in content coordinates, but the menu expects those of the root view it was
    // made with.
    const QPoint origin = tableView_->contentView()->mapTo(view(), target.topLeft());
    // A pressed row means that a stack is shown, so Paste needs only something copied. The empty
    // area has to ask canPaste, which checks for the stack too.
    const int commands = (editor_.hasSomethingToPaste() ? StackEditMenu::Paste : 0)
        | (currentSelectedItemForEdit_ ? StackEditMenu::Cut | StackEditMenu::Copy : 0);
    editMenu_->showMenu(
        QRect(origin, target.size()), commands, [this](StackEditMenu::Command c) { performMenuCommand(c); });
}

void StackPlayViewController::launchMenuFromEmptyArea(const QPointF& point)
{
    view();
    // Cleared so that no item of an earlier press is left for Cut or Copy.
    currentSelectedItemForEdit_ = nullptr;
    const QPoint origin = tableView_->contentView()->mapTo(view(), point.toPoint());
    // The target is centred across the touch and starts at its height: x 100 gives 80 to 120.
    const QRect target(origin.x() - kPointTargetSize / 2, origin.y(), kPointTargetSize, kPointTargetSize);
    const int commands = editor_.canPaste() ? StackEditMenu::Paste : 0;
    editMenu_->showMenu(target, commands, [this](StackEditMenu::Command c) { performMenuCommand(c); });
}

void StackPlayViewController::performMenuCommand(int command)
{
    if (command == StackEditMenu::Cut)
        cut();
    else if (command == StackEditMenu::Copy)
        copy();
    else
        paste();
}

void StackPlayViewController::copy()
{
    if (currentSelectedItemForEdit_)
        editor_.copyItem(currentSelectedItemForEdit_);
}

void StackPlayViewController::cut()
{
    if (!currentSelectedItemForEdit_)
        return;
    editor_.cutItem(currentSelectedItemForEdit_);
    reloadList();
    selectionView_->setVisible(editor_.isCurrentPlayingStack() && editor_.itemCount() > 0);
    // After the last item is cut no row is left, and the bar, hidden just above, keeps its frame.
    if (editor_.isRow(editor_.selectedCueIndex()))
        setSelectedStackIndex(editor_.selectedCueIndex());
}

void StackPlayViewController::paste()
{
    if (!editor_.pasteItem())
        return;
    selectionView_->show();
    reloadList();
    // The new item is last; the selection does not move, so the bar keeps its place.
    tableView_->scrollToRow(numberOfRows() - 1, false);
}

void StackPlayViewController::commitDelete(int row)
{
    // Kept for comparison, because deleteItem may pull the index back, and only then does the bar
    // have to move.
    const int selected = editor_.selectedCueIndex();
    const bool remain = editor_.deleteItem(row);
    reloadList();
    if (!remain) {
        // The editor has already left edit mode by itself; this brings the table and the bar in
        // line.
        finishEditSavedFiles();
        masterTableView_->setLeftMargin(StacksPlayUITableView::kStartMargin);
        setSelectedCueIndex(0);
    } else if (editor_.selectedCueIndex() != selected) {
        setSelectedStackIndex(editor_.selectedCueIndex());
    }
}

void StackPlayViewController::moveRow(int from, int to)
{
    editor_.moveItem(from, to);
    // The selected index stays the same, so the bar needs no new frame.
    reloadList();
}
