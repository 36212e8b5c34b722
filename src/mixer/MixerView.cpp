/*
 * Shows the tracks of items_, or of one group, as a row of columns in a scroll view, one column
 * width per track. Columns are reused: they wait in unusedDetailViews_ or are live in
 * detailViews_, and reloadTracksFromVisibleRangeForced moves them between the two as the live
 * range shifts. Group labels lie in the same content and are matched to their groups by x
 * position. A deletion slides the columns and holds off reloads through isDeleting_ until it is
 * done. The items belong to the caller, so a change to them needs a call here to show.
 */
#include "mixer/MixerView.h"

#include "mixer/MixerColorSwatchView.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerLabel.h"
#include "mixer/TrackValueDisplay.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/EditMenuView.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "screens/LockedCueAlert.h"
#include "show/NotificationNames.h"
#include "show/TrackTree.h"
#include "widgets/QTXFadeImageTest.h"
#include "widgets/QTXFader.h"
#include "widgets/QTXScrollView.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
constexpr int W = MixerView::kColumnWidth;
constexpr int kInitialPoolSize = 5;
constexpr int kLabelHeight = 15;
// The live range around the first visible column, normally and while a group is dragged.
constexpr int kRangeBefore = 3;
constexpr int kRangeAfter = 9;
constexpr int kDragRangeBefore = 8;
constexpr int kDragRangeAfter = 20;
constexpr double kDeleteAnimation = 0.35;
constexpr double kDimmedAlpha = 0.5;
constexpr double kRemovedScale = 0.001;
// With at most this many top-level items a group change scrolls back to the start.
constexpr std::size_t kItemsKeepingScrollStart = 8;
// Where the start note sits: this far left of the mixer's right edge.
constexpr int kStartNoteRightInset = 270;
const char kNoTracksText[] = "No Tracks";
const QSize kNoTracksSize(130, 36);
constexpr double kNoTracksFontSize = 18.0;

TrackPtr asTrack(const TrackItem& item)
{
    return std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item);
}

GroupPtr asGroup(const TrackItem& item)
{
    return std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item);
}

TrackList flattened(const TrackItemList* items)
{
    // Null items give an empty list, so that counts come out as 0 and lookups by index find
    // nothing.
    return items ? TrackTree::flattened(*items) : TrackList{};
}

// The empty state's label: white on a black rounded plate.
class NoTracksLabel : public Label {
public:
    using Label::Label;

protected:
    void draw(QPainter& painter) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        // Half the height as radius makes the ends half circles: 18 for the 36 high plate. The
        // plate is painted first, since Label::draw puts the text over it.
        const double radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        Label::draw(painter);
    }
};

void applyFader(QTXFader* fader, std::optional<float> low, std::optional<float> high, std::optional<float> value)
{
    // A missing bound or value counts as 0. The range is set ahead of the value, so that the value
    // meets the new track's range and not one left over from the column's last track.
    const auto setting = TrackValueDisplay::faderSetting(low.value_or(0.0f), high.value_or(0.0f), value.value_or(0.0f));
    fader->setMinimumValue(setting.minimum);
    fader->setMaximumValue(setting.maximum);
    fader->setValue(setting.value);
}
} // namespace

MixerView::MixerView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , contentView_(new QTXScrollView(QRect(QPoint(0, 0), frame.size()), this))
{
    contentView_->setScrollViewType(0);
    contentView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    connect(contentView_, &ScrollView::didScroll, this, &MixerView::scrollViewDidScroll);
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(
        EditMenuView::didShowMenuNotification, nullptr, [this] { menuControllerDidShow(); }, this);
    center.addObserver(
        EditMenuView::didHideMenuNotification, nullptr, [this] { menuControllerDidHide(); }, this);
    observeDrags();
    for (int i = 0; i < kInitialPoolSize; ++i) {
        auto* column = new MixerDetailView(QRect(0, 0, W, frame.height()), this);
        column->hide();
        unusedDetailViews_.push_back(column);
    }
}

MixerView::~MixerView()
{
    // The observers' lambdas hold this, so they must be gone before the mixer is.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// ---- The flattened index --------------------------------------------------------------

int MixerView::completeTotalNumberOfTracks() const
{
    return int(flattened(items_).size());
}

int MixerView::totalNumberOfTracks() const
{
    // Counts what is on show. With a single track, a group of three and another single track, that
    // is 3 while the group is shown and 5 otherwise.
    return currentGroup_ ? int(TrackTree::tracksOf(currentGroup_).size()) : completeTotalNumberOfTracks();
}

// The index runs over the whole flattened list even while a group is shown: for A, group (B, C),
// D, index 2 is C. An index out of range, -1 included, gives null, which lets callers ask for the
// neighbours of the first and last track.
TrackPtr MixerView::trackObjectAtIndex(int index) const
{
    const TrackList tracks = flattened(items_);
    if (index < 0 || index >= int(tracks.size()))
        return nullptr;
    return tracks[index];
}

int MixerView::indexOfTrackObject(const TrackPtr& track) const
{
    const TrackList tracks = flattened(items_);
    // A track that is not in the list gives the track count, not -1, so the result is an index
    // only for a track known to be there.
    return int(std::find(tracks.begin(), tracks.end(), track) - tracks.begin());
}

GroupPtr MixerView::groupForTrack(const TrackPtr& track) const
{
    if (!items_ || !track)
        return nullptr;
    // Looks through the top-level items and compares tracks by identity; a track outside the
    // groups gives null.
    for (const TrackItem& item : *items_) {
        GroupPtr group = asGroup(item);
        if (group && std::find(group->tracks()->begin(), group->tracks()->end(), track) != group->tracks()->end())
            return group;
    }
    return nullptr;
}

GroupPtr MixerView::groupAtIndex(int index) const
{
    return groupForTrack(trackObjectAtIndex(index));
}

bool MixerView::groupHasTracks(const GroupPtr& group) const
{
    return group && !TrackTree::tracksOf(group).empty();
}

// ---- Content size ---------------------------------------------------------------------

void MixerView::setContentSizeByWidthRule(int count)
{
    // Never narrower than the scroll view: three columns in a view ten columns wide give the
    // view's width, twelve give 12 * W.
    const int width = count * W > contentView_->width() ? count * W : contentView_->width();
    contentView_->setContentSize(QSize(width, height()));
}

void MixerView::autoAdjustContentSize()
{
    const int total = totalNumberOfTracks();
    // Serves the deletions: when the tracks exceed the visible count, room is left for one column
    // fewer than are counted, so 12 tracks with 10 visible give 11 * W.
    const int width = total > numberOfVisibleTracks_ ? (total - 1) * W : contentView_->width();
    contentView_->setContentSize(QSize(width, height()));
}

void MixerView::setFrame(const QRect& frame)
{
    // An unchanged frame stops here, as frameDidChange throws away the shared fader images.
    if (frame == this->frame())
        return;
    View::setFrame(frame);
    frameDidChange();
}

void MixerView::layoutSubviews()
{
    frameDidChange();
}

void MixerView::frameDidChange()
{
    QTXFadeImageTest::sharedFaderImage().clearMixerFaderImages();
    setContentSizeByWidthRule(totalNumberOfTracks());
}

// ---- The pool and the columns ---------------------------------------------------------

void MixerView::returnToPool(MixerDetailView* column)
{
    column->hide();
    // Back under the mixer, the column is no longer found by the methods that walk the content's
    // children. It keeps its old represented item until prepareColumn sets a new one.
    column->setParent(this);
    detailViews_.erase(std::remove(detailViews_.begin(), detailViews_.end(), column), detailViews_.end());
    // A column can come back twice, as when setItems empties the view during an animated deletion
    // and removeView then returns the same column. A second entry in the pool would let two tracks
    // share one column.
    if (std::find(unusedDetailViews_.begin(), unusedDetailViews_.end(), column) == unusedDetailViews_.end())
        unusedDetailViews_.push_back(column);
}

void MixerView::returnAllColumnsToPool()
{
    // A copy, because returnToPool erases from detailViews_ during the loop.
    const auto live = detailViews_;
    for (MixerDetailView* column : live)
        returnToPool(column);
}

MixerDetailView* MixerView::prepareColumn(const TrackPtr& track, int controlType)
{
    if (unusedDetailViews_.empty()) {
        auto* column = new MixerDetailView(QRect(0, 0, W, height()), this);
        column->hide();
        unusedDetailViews_.push_back(column);
    }
    // The column is read from the front but stays in the pool until the reload moves it to
    // detailViews_. Before that, another call would hand out the same column.
    MixerDetailView* column = unusedDetailViews_.front();
    column->setFrame(QRect(0, 0, W, height()));
    // The control type has to be set before fillColumn, which picks the controls to fill by it.
    column->setMixerControlType(controlType);
    column->setIsEnabled(!track->isBlackout());
    column->setRepresentedItem(track);
    column->setDelegate(this);
    column->setIsLocked(lock_.isShown());
    fillColumn(column, track);
    return column;
}

MixerDetailView* MixerView::mixerDetailViewForTrack(const TrackPtr& track)
{
    return prepareColumn(track, MixerDetailView::SingleFader);
}

MixerDetailView* MixerView::mixerColorDetailViewForTrack(const TrackPtr& track)
{
    return prepareColumn(track, MixerDetailView::ColorFader);
}

MixerDetailView* MixerView::mixerXYDetailViewForTrack(const TrackPtr& track)
{
    return prepareColumn(track, MixerDetailView::XYFaders);
}

MixerDetailView* MixerView::mixerSoundDetailViewForTrack(const TrackPtr& track)
{
    return prepareColumn(track, MixerDetailView::SoundFader);
}

MixerDetailView* MixerView::columnForTrack(const TrackPtr& track)
{
    // A track with no fixture type counts as type 0. A type with no case here gives null, and the
    // reload then leaves that track's slot empty.
    switch (track->fixtureType().value_or(0)) {
    case QTXOstrellaOutTrack::Intensity:
        return mixerDetailViewForTrack(track);
    case QTXOstrellaOutTrack::ColorChanger:
        return mixerColorDetailViewForTrack(track);
    case QTXOstrellaOutTrack::XY8Bit:
    case QTXOstrellaOutTrack::XY16Bit:
        return mixerXYDetailViewForTrack(track);
    case QTXOstrellaOutTrack::SoundControl:
        return mixerSoundDetailViewForTrack(track);
    default:
        return nullptr;
    }
}

void MixerView::fillColumn(MixerDetailView* column, const TrackPtr& track)
{
    // Only the values change here, not the column's control type, so a live column must go back to
    // the pool and through prepareColumn before it can show another kind of track.
    const bool raw = TrackValueDisplay::showsRawValues();
    const bool enabled = !track->isBlackout();
    const double alpha = enabled ? 1.0 : kDimmedAlpha;
    const float level = track->power().value_or(0.0f);
    column->showName(track->name().value_or(QString()));
    column->postItView()->setAlpha(alpha);
    switch (column->mixerControlType()) {
    case MixerDetailView::SingleFader:
    case MixerDetailView::ColorFader:
    case MixerDetailView::SoundFader: {
        const bool single = column->mixerControlType() == MixerDetailView::SingleFader;
        QTXFader* fader = single ? column->slider() : column->colorSlider();
        column->powerLabel()->setText(TrackValueDisplay::levelText(level, raw));
        column->setPower(track->power());
        applyFader(fader, track->rangeLo(), track->rangeHi(), track->power());
        column->powerLabelView()->setAlpha(alpha);
        fader->setAlpha(alpha);
        if (column->mixerControlType() == MixerDetailView::ColorFader) {
            column->startColorSubView()->setAlpha(alpha);
            column->endColorSubView()->setAlpha(alpha);
            column->topLeftMixerButton()->setEnabled(enabled);
            column->topRightMixerButton()->setEnabled(enabled);
        }
        break;
    }
    case MixerDetailView::XYFaders:
        column->powerLabel()->setText(
            TrackValueDisplay::xyText(track->xroughPower().value_or(0.0f), track->yroughPower().value_or(0.0f), raw));
        applyFader(column->ySlider(), track->yRangeLo(), track->yRangeHi(), track->yroughPower());
        applyFader(column->xSlider(), track->xRangeLo(), track->xRangeHi(), track->xroughPower());
        column->xyPowerLabelView()->setAlpha(alpha);
        column->xSlider()->setAlpha(alpha);
        column->ySlider()->setAlpha(alpha);
        column->topMixerButton()->setEnabled(enabled);
        break;
    default:
        break;
    }
    column->startColorSubView()->setColor(track->startColor());
    column->endColorSubView()->setColor(track->endColor());
}

MixerDetailView* MixerView::liveColumnOf(const TrackPtr& track) const
{
    // Searches the live columns only, since a pooled one may still hold the track it showed last.
    for (MixerDetailView* column : detailViews_) {
        if (column->representedItem() == track)
            return column;
    }
    return nullptr;
}

// The column showing the item among the content's columns, last added first.
MixerDetailView* MixerView::liveColumnShowing(const TrackItem& item) const
{
    const TrackPtr track = asTrack(item);
    if (!track)
        return nullptr;
    const QObjectList& children = contentView_->contentView()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* column = qobject_cast<MixerDetailView*>(*it);
        if (column && column->representedItem() == track)
            return column;
    }
    return nullptr;
}

// ---- The reload -------------------------------------------------------------------------

void MixerView::reloadTracksFromVisibleRangeForced(bool forced)
{
    // A reload would place the columns by index and disturb the slide of a running deletion;
    // removeView clears the flag and then reloads.
    if (isDeleting_)
        return;
    // The offset is rounded to the nearest column, so the range moves on about halfway through a
    // column. A scroll that leaves the index unchanged, or pulls the content well past its start,
    // needs no work unless forced.
    const int wanted = int(std::nearbyint(double(contentView_->contentOffset().x()) / W));
    if (!forced && (wanted < 0 || wanted == currentIndex_))
        return;
    const int count = totalNumberOfTracks();
    setContentSizeByWidthRule(count);
    removeZeroTracksLabel();
    if (count == 0) {
        showEmptyState();
        return;
    }
    // The first column goes no further right than the last full view: with 12 tracks and 10
    // visible, a wanted 5 becomes 2. With fewer tracks than fit, the difference is negative and
    // max gives 0.
    currentIndex_ = std::max(0, std::min(wanted, count - numberOfVisibleTracks_));
    // A dragged group widens the live range, so that its collapsed layout stays covered.
    const int before = draggedGroup_ ? kDragRangeBefore : kRangeBefore;
    const int after = draggedGroup_ ? kDragRangeAfter : kRangeAfter;
    // The range holds at most 3 + 1 + 9 = 13 columns, or 8 + 1 + 20 = 29 while a group is dragged.
    // It is cut at both ends of the list: index 2 of 12 tracks gives 0 to 11.
    const int lower = std::max(0, currentIndex_ - before);
    const int upper = std::min(count - 1, currentIndex_ + after);
    const QRect liveRect(lower * W, 0, (upper + 1 - lower) * W, height());

    const auto live = detailViews_;
    for (MixerDetailView* column : live) {
        // A column under a finger stays, so that the touch is not cut short.
        if (!liveRect.contains(column->frame()) && !column->isDragged() && !column->hasActiveTouch())
            returnToPool(column);
    }

    const TrackList draggedTracks = TrackTree::tracksOf(draggedGroup_);
    const int draggedFirst = draggedTracks.empty() ? 0 : indexOfTrackObject(draggedTracks.front());
    // The dragged group's tracks are stacked in one slot, as all but the last of them leave x
    // where it is. A group of three starting at index 4 gives true for 4 and 5, so 4, 5 and 6
    // share an x and 7 stands one column further on.
    const auto sharesNextSlot = [&](int i) {
        return draggedGroup_ && i >= draggedFirst && i <= draggedFirst + int(draggedTracks.size()) - 2;
    };
    View* content = contentView_->contentView();
    const TrackList groupTracks = TrackTree::tracksOf(currentGroup_);
    int x = (lower + (draggedGroup_ ? draggedGroupIndex_ : 0)) * W;
    // x is advanced for the old i, before ++i, and also after a continue, so a track without a
    // column still takes up its slot.
    for (int i = lower; i <= upper; x += sharesNextSlot(i) ? 0 : W, ++i) {
        const TrackPtr track = currentGroup_ ? groupTracks[i] : trackObjectAtIndex(i);
        const GroupPtr group = currentGroup_ ? currentGroup_ : groupAtIndex(i);
        // A column already live is moved to its slot and keeps its values; a forced reload renews
        // only its group marks. Fresh values come through updateTrackInfoForTrack.
        if (MixerDetailView* column = liveColumnOf(track)) {
            column->setFrame(QRect(x, column->y(), column->width(), column->height()));
            column->setIsInEditMode(isInEditMode_);
            column->setIsInLearnInputControlMode(isInLearnInputControlMode_);
            if (isDragging_)
                column->deleteButton()->setAlpha(0.0);
            if (forced)
                updateCrucialInfoItem(track, i, group, column);
            continue;
        }
        MixerDetailView* column = columnForTrack(track);
        if (!column)
            continue;
        if (!draggedGroup_ || group != draggedGroup_)
            column->setFrame(QRect(x, column->y(), column->width(), column->height()));
        column->setIsInEditMode(isInEditMode_);
        column->setIsInLearnInputControlMode(isInLearnInputControlMode_);
        column->setIsLocked(lock_.isShown());
        if (isDragging_)
            column->deleteButton()->setAlpha(0.0);
        updateCrucialInfoItem(track, i, group, column);
        // Changing the parent hides a Qt widget, so show() has to follow it. lower() puts the
        // column beneath its siblings, the group labels among them.
        column->setParent(content);
        column->lower();
        column->show();
        detailViews_.push_back(column);
        // prepareColumn left the column in the pool, so the find succeeds and the erase is valid.
        unusedDetailViews_.erase(std::find(unusedDetailViews_.begin(), unusedDetailViews_.end(), column));

        // The group's first track brings the label, and only if none stands at that track's x: the
        // column may leave and return many times while its label stays. Inside a single group no
        // labels are added.
        if (!currentGroup_ && group && TrackTree::tracksOf(group).front() == track) {
            const int labelX = indexOfTrackObject(track) * W;
            const bool labelled = std::any_of(
                groupLabels_.begin(), groupLabels_.end(), [labelX](MixerLabel* label) { return label->x() == labelX; });
            if (!labelled)
                addGroupLabel(group->name().value_or(QString()), x);
        }
    }
}

void MixerView::updateCrucialInfoItem(const TrackPtr& track, int index, const GroupPtr& group, MixerDetailView* column)
{
    if (!group || currentGroup_) {
        column->setIsGroupType(false);
        return;
    }
    column->setIsGroupType(true);
    // Before the first and after the last track the lookup gives null, which counts as a neighbour
    // without a group.
    const bool previousHasTracks = groupHasTracks(groupAtIndex(index - 1));
    const bool nextHasTracks = groupHasTracks(groupAtIndex(index + 1));
    const TrackList tracks = TrackTree::tracksOf(group);
    // A group of one is first and last at once, so its neighbours decide: with a group only on its
    // right it is marked as an end, otherwise as a start. Groups on both sides add the solo break.
    if (tracks.size() == 1) {
        column->setGroupBreak(previousHasTracks || nextHasTracks);
        column->setGroupSolo(true);
        column->setGroupSoloBreak(previousHasTracks && nextHasTracks);
        if (!groupAtIndex(index - 1) && nextHasTracks)
            column->setGroupEnd(true);
        else
            column->setGroupStart(true);
    } else if (tracks.front() == track) {
        column->setGroupSoloBreak(false);
        column->setGroupSolo(false);
        column->setGroupBreak(previousHasTracks);
        column->setGroupStart(true);
    } else if (tracks.back() == track) {
        column->setGroupSoloBreak(false);
        column->setGroupSolo(false);
        column->setGroupBreak(nextHasTracks);
        column->setGroupEnd(true);
    } else {
        // Cleared one by one, because a reused column may carry marks from the track it showed
        // before.
        column->setGroupSoloBreak(false);
        column->setGroupSolo(false);
        column->setGroupBreak(false);
        column->setGroupStart(false);
        column->setGroupEnd(false);
    }
}

void MixerView::scrollViewDidScroll()
{
    // The reload comes first, so that labels it adds are widened and shifted in the same step.
    reloadTracksFromVisibleRangeForced(false);
    watchAndAdjustLabels();
}

void MixerView::menuControllerDidShow()
{
    // Touches do not reach the scroll view while an edit menu is open; menuControllerDidHide
    // undoes this.
    contentView_->setUserInteractionEnabled(false);
}

void MixerView::menuControllerDidHide()
{
    contentView_->setUserInteractionEnabled(true);
}

// ---- Group labels -----------------------------------------------------------------------

void MixerView::addGroupLabel(const QString& name, int x)
{
    // The label starts one column wide; watchAndAdjustLabels widens it to the whole group.
    auto* label = new MixerLabel(QRect(0, 0, W, kLabelHeight), contentView_->contentView());
    label->setFrame(QRect(x, 0, W, kLabelHeight));
    label->setText(name);
    label->show();
    groupLabels_.push_back(label);
}

void MixerView::deleteLabels()
{
    for (MixerLabel* label : groupLabels_)
        delete label;
    groupLabels_.clear();
}

void MixerView::regenerateLabels()
{
    deleteLabels();
    // Meant for the full list: with a current group the count would cover that group alone, while
    // the lookups by index run over all tracks. removeView therefore calls this only when no group
    // is shown.
    for (int i = 0; i < totalNumberOfTracks(); ++i) {
        const TrackPtr track = trackObjectAtIndex(i);
        const GroupPtr group = groupAtIndex(i);
        if (group && TrackTree::tracksOf(group).front() == track)
            addGroupLabel(group->name().value_or(QString()), i * W);
    }
    watchAndAdjustLabels();
}

void MixerView::watchAndAdjustLabels()
{
    const int offsetX = contentView_->contentOffset().x();
    for (MixerLabel* label : groupLabels_) {
        // A label does not store its group, so its x gives the track index and the index gives the
        // group. If no group with tracks is found there, the label is hidden.
        const GroupPtr group = groupAtIndex(int(std::nearbyint(double(label->x()) / W)));
        const int trackCount = int(TrackTree::tracksOf(group).size());
        label->setVisible(trackCount > 0);
        label->setFrame(QRect(label->x(), label->y(), trackCount * W, label->height()));
        // Text of a label that begins left of the scroll offset moves along by the hidden part: at
        // x 200 with the view scrolled to 250, the offset is 250 - 200 + 6 = 56. A group of one
        // column keeps the default.
        label->setOffset(trackCount > 1 && label->x() < offsetX
                ? float(offsetX - label->x() + MixerLabel::kDefaultOffset)
                : MixerLabel::kDefaultOffset);
    }
}

// ---- Item changes -----------------------------------------------------------------------

void MixerView::setItems(const TrackItemList& items)
{
    // Only the address is kept, so the list must outlive its use here; changes made to it in place
    // are seen by the next lookup.
    items_ = &items;
    for (MixerDetailView* column : detailViews_)
        column->setDelegate(nullptr);
    returnAllColumnsToPool();
    deleteLabels();
    if (totalNumberOfTracks() > 0)
        showsGetStartedView_ = false;
    reloadTracksFromVisibleRangeForced(true);
    // The reload returns at once while a deletion runs, so the content size is set here in either
    // case.
    setContentSizeByWidthRule(totalNumberOfTracks());
}

void MixerView::setCurrentGroup(GroupPtr group)
{
    // Null goes back to all tracks. The columns are given up because an index may now stand for
    // another track.
    currentGroup_ = std::move(group);
    returnAllColumnsToPool();
    deleteLabels();
    reloadTracksFromVisibleRangeForced(true);
    // items_ counts a group as one item. The scroll is settled after the reload, which sets the
    // content size that the offset has to fit.
    if (items_ && items_->size() <= kItemsKeepingScrollStart)
        contentView_->setContentOffset(QPoint(0, 0));
    else
        clampScrollOffset();
}

// A group of fewer columns than the one shown before would otherwise leave the view scrolled
// past its end, showing nothing.
void MixerView::clampScrollOffset()
{
    const QPoint offset = contentView_->contentOffset();
    const QPoint clamped = contentView_->clampedOffset(offset);
    if (clamped != offset)
        contentView_->setContentOffset(clamped);
}

void MixerView::removeAll()
{
    returnAllColumnsToPool();
    deleteLabels();
}

void MixerView::addItem(const TrackItem&, bool animated)
{
    // The argument is not used, so the item must already be in the list being counted. Beyond the
    // visible count the view scrolls to its right end, and didScroll leads to the reload;
    // otherwise the reload is forced.
    const int total = totalNumberOfTracks();
    if (total > numberOfVisibleTracks_) {
        contentView_->setContentSize(QSize(total * W, height()));
        contentView_->setContentOffset(QPoint(contentView_->contentSize().width() - width(), 0), animated);
    } else {
        contentView_->setContentSize(QSize(contentView_->width(), height()));
        reloadTracksFromVisibleRangeForced(true);
        contentView_->setContentOffset(QPoint(0, 0));
    }
}

void MixerView::addItemForGroup(const TrackItem&, const GroupPtr& group, bool animated)
{
    // The width comes from group while the reload lays out currentGroup_, so the two are expected
    // to be the same group.
    const int count = int(TrackTree::tracksOf(group).size());
    if (count <= numberOfVisibleTracks_) {
        contentView_->setContentSize(QSize(contentView_->width(), height()));
        contentView_->setContentOffset(QPoint(0, 0), animated);
        reloadTracksFromVisibleRangeForced(true);
    } else {
        contentView_->setContentSize(QSize(count * W, height()));
        reloadTracksFromVisibleRangeForced(true);
        // The right end is the content width less the view width: 1200 in a view 1000 wide gives
        // 200.
        contentView_->setContentOffset(QPoint(contentView_->contentSize().width() - width(), 0), animated);
    }
}

void MixerView::deleteItem(const TrackPtr& track, bool animate)
{
    deleteItemAnimate(track, animate);
}

// Every column and label right of the removed column moves left by one column; the removed
// column itself shrinks to almost nothing around its centre.
void MixerView::slideColumnsLeftOf(MixerDetailView* column, Animation& animation, bool shrink)
{
    const int left = column->x();
    for (QObject* child : contentView_->contentView()->children()) {
        auto* view = qobject_cast<View*>(child);
        // Other children of the content stay where they are. The comparison below is strict, so
        // when a group's first column goes, the label at the same x stays and the group's next
        // column slides in under it.
        const bool slides = qobject_cast<MixerDetailView*>(child) || qobject_cast<MixerLabel*>(child);
        if (view && slides && view != column && view->x() > left)
            animation.frame(view, view->frame().translated(-W, 0));
    }
    if (shrink) {
        const QPointF centre = QRectF(column->frame()).center();
        // Half the shrunken size is taken off the centre, so that the column closes in on its
        // middle and not on its top left corner.
        const QSizeF size = QSizeF(column->size()) * kRemovedScale;
        animation.frame(column, QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size).toRect());
    }
}

void MixerView::deleteItemAnimate(const TrackItem& item, bool animate)
{
    // Set before anything moves, so that a scroll caused by the new content size does not reload
    // columns in the middle of the slide.
    isDeleting_ = true;
    Animation animation(animate ? kDeleteAnimation : 0.0);
    // Null when the item is a group or its column is not live; then nothing slides and only the
    // content size changes.
    viewToRemove_ = liveColumnShowing(item);
    if (viewToRemove_) {
        // Shrinking overwrites the frame, so it is kept here and given back once the column is in
        // the pool.
        viewToRemoveFrame_ = viewToRemove_->frame();
        slideColumnsLeftOf(viewToRemove_, animation, true);
    }
    autoAdjustContentSize();
    if (animate) {
        // The mixer may go (its window closing) before the removal has arrived.
        QPointer<MixerView> self(this);
        animation.commit([self] {
            if (self)
                self->removeView();
        });
        return;
    }
    animation.commit();
    if (viewToRemove_) {
        returnToPool(viewToRemove_);
        viewToRemove_->setFrame(viewToRemoveFrame_);
    }
    viewToRemove_ = nullptr;
    isDeleting_ = false;
}

void MixerView::removeView()
{
    if (viewToRemove_) {
        returnToPool(viewToRemove_);
        viewToRemove_->setFrame(viewToRemoveFrame_);
    }
    viewToRemove_ = nullptr;
    // The flag must fall before the reload, which would otherwise return at once. The items should
    // no longer hold the removed track by now, or the reload would show it again.
    isDeleting_ = false;
    reloadTracksFromVisibleRangeForced(true);
    // Rebuilding the labels from the items also covers a group that has lost its first or only
    // track.
    if (!currentGroup_)
        regenerateLabels();
}

void MixerView::deleteItem(const TrackItem& item)
{
    isDeleting_ = true;
    MixerDetailView* column = liveColumnShowing(item);
    Animation slide(0.0);
    if (column)
        slideColumnsLeftOf(column, slide, false);
    // The column itself is not shrunk on this path, so it goes to the pool with its frame intact.
    slide.commit();
    autoAdjustContentSize();
    if (column)
        returnToPool(column);
    isDeleting_ = false;
    contentView_->update();
}

// ---- Refreshing columns -----------------------------------------------------------------

void MixerView::updateTrackInfoForTrack(const TrackPtr& track)
{
    // Pooled columns are not children of the content and are passed over; a track out of range
    // gets its values from prepareColumn when it scrolls in.
    for (QObject* child : contentView_->contentView()->children()) {
        auto* column = qobject_cast<MixerDetailView*>(child);
        if (!column || column->representedItem() != track)
            continue;
        column->setIsInEditMode(isInEditMode_);
        column->setIsInLearnInputControlMode(isInLearnInputControlMode_);
        if (isDragging_)
            column->deleteButton()->setAlpha(0.0);
        fillColumn(column, track);
        column->setIsEnabled(!track->isBlackout());
    }
}

double MixerView::contentWidth() const
{
    return contentView_->contentSize().width();
}

void MixerView::setContentOffsetX(double offset)
{
    // Rounds to whole points, 10.5 to 11, and leaves the vertical offset alone.
    contentView_->setContentOffset(QPoint(int(std::lround(offset)), contentView_->contentOffset().y()));
}

void MixerView::setIsInEditMode(bool editing)
{
    // Kept for columns that go live later; the reload passes it on to them.
    isInEditMode_ = editing;
    for (QObject* child : contentView_->contentView()->children()) {
        if (auto* column = qobject_cast<MixerDetailView*>(child))
            column->setIsInEditMode(editing);
    }
}

void MixerView::setIsInLearnInputControlMode(bool learning)
{
    isInLearnInputControlMode_ = learning;
    for (QObject* child : contentView_->contentView()->children()) {
        if (auto* column = qobject_cast<MixerDetailView*>(child))
            column->setIsInLearnInputControlMode(learning);
    }
}

void MixerView::updateTrackInfo()
{
    if (!items_)
        return;
    TrackTree::forEachTrack(*items_, [this](const TrackPtr& track) { updateTrackInfoForTrack(track); });
}

void MixerView::setColorForStartButtonOnTrack(const Color& color, const TrackPtr& track)
{
    // Changes only what the column shows; the next fillColumn takes the colour from the track
    // again.
    for (MixerDetailView* column : detailViews_) {
        if (column->representedItem() == track)
            column->startColorSubView()->setColor(color);
    }
}

void MixerView::setColorForEndButtonOnTrack(const Color& color, const TrackPtr& track)
{
    for (MixerDetailView* column : detailViews_) {
        if (column->representedItem() == track)
            column->endColorSubView()->setColor(color);
    }
}

// ---- The empty state ----------------------------------------------------------------------

void MixerView::showEmptyState()
{
    returnAllColumnsToPool();
    deleteLabels();
    // The flag outlasts the note, which a reload removes along with the label, so the note comes
    // back here for as long as the list stays empty.
    if (showsGetStartedView_)
        showStartNote();
    // Centred in the mixer: at a width of 1024, x is 512 - 65 = 447. As a child of the mixer and
    // not of the content, the label does not scroll.
    const QRect frame(int(std::nearbyint(width() * 0.5 - kNoTracksSize.width() / 2.0)),
        int(std::nearbyint(height() * 0.5 - kNoTracksSize.height() / 2.0)), kNoTracksSize.width(),
        kNoTracksSize.height());
    // Relies on removeZeroTracksLabel having run, as it does in the reload; the pointer to an
    // earlier label would be lost here.
    noTracksLabel_ = new NoTracksLabel(frame, this);
    noTracksLabel_->setFont(Fonts::boldSystem(kNoTracksFontSize));
    noTracksLabel_->setTextColor(Qt::white);
    noTracksLabel_->setTextAlignment(Qt::AlignCenter);
    noTracksLabel_->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin
        | Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleBottomMargin);
    noTracksLabel_->setText(QString::fromLatin1(kNoTracksText));
    noTracksLabel_->show();
}

void MixerView::showStartNote()
{
    removeStartNote();
    startNoteView_ = new ImageView(Image::named(QStringLiteral("empty_doc_note.png")), this);
    const QSize size = startNoteView_->image().size();
    // An image 200 wide in a mixer of 1024 starts at 1024 - 200 - 270 = 554. The flexible left
    // margin keeps the distance to the right edge when the mixer is resized.
    startNoteView_->setFrame(QRect(width() - size.width() - kStartNoteRightInset, 0, size.width(), size.height()));
    startNoteView_->setAutoresizingMask(Autoresizing::FlexibleLeftMargin);
    startNoteView_->show();
}

void MixerView::removeStartNote()
{
    delete startNoteView_;
    startNoteView_ = nullptr;
}

void MixerView::setShowsGetStartedView(bool shows)
{
    // The flag serves later empty reloads; the note itself changes at once, whatever the track
    // count.
    showsGetStartedView_ = shows;
    removeStartNote();
    if (shows)
        showStartNote();
}

void MixerView::removeZeroTracksLabel()
{
    delete noTracksLabel_;
    noTracksLabel_ = nullptr;
    removeStartNote();
}

// ---- The locked state ---------------------------------------------------------------------

void MixerView::setShowsLockedView(bool shows)
{
    // Live columns are told here; those prepared later ask lock_ themselves.
    lock_.setShown(shows);
    for (MixerDetailView* column : detailViews_)
        column->setIsLocked(shows);
}
