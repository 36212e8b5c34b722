#pragma once

#include "mixer/MixerLock.h"
#include "platform/foundation/Color.h"
#include "platform/foundation/Topic.h"
#include "platform/uikit/View.h"
#include "screens/MixerScreen.h"
#include "show/ShowTypes.h"

#include <functional>
#include <vector>

class Animation;
struct Notification;
class Button;
class ImageView;
class Label;
class MixerDetailView;
class MixerLabel;
class QTXScrollView;
class ShowData;

// The mixer: a horizontally scrolling strip of track columns, 128 points each, over the
// application controller's list of top-level tracks and groups (a group's tracks in turn,
// named by a label over their run), or over one group's tracks while it is the current
// group. Only the columns in and near view exist, taken from a pool and put back as they
// scroll away. It shows "No Tracks" when there is nothing to show and a lock button while
// the edited cue is locked.
class MixerView : public View, public MixerScreen {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 128;

    explicit MixerView(const QRect& frame, QWidget* parent = nullptr);
    ~MixerView() override;

    // Frame changes empty the mixer's rendered fader looks, so that faders render again at
    // their new size, and set the content width again; the same frame changes nothing.
    void setFrame(const QRect& frame);

    const std::vector<MixerDetailView*>& detailViews() const { return detailViews_; }

    bool isInEditMode() const { return isInEditMode_; }
    // Also pushes the mode into every column in the content view.
    void setIsInEditMode(bool editing) override;
    // Stored only: the caller pushes the mode into the live columns or reloads.
    bool isInLearnInputControlMode() const { return isInLearnInputControlMode_; }
    // The columns on screen follow at once, so a touch on one of their controls asks to learn.
    void setIsInLearnInputControlMode(bool learning) override;
    // How many columns fit across: 6 in portrait, 8 in landscape.
    void setNumberOfVisibleTracks(int count) { numberOfVisibleTracks_ = count; }

    // The current group's track count while one is current, else the complete count.
    int totalNumberOfTracks() const;
    TrackPtr trackObjectAtIndex(int index) const;
    // A track that is not found gives the total count.
    int indexOfTrackObject(const TrackPtr& track) const;

    // What the controller changes.
    void setItems(const TrackItemList& items) override;
    void setCurrentGroup(GroupPtr group);
    // An item already appended to the list / a track already appended to the shown group.
    void addItem(const TrackItem& item, bool animated) override;
    void addItemForGroup(const TrackItem& item, const GroupPtr& group, bool animated) override;
    // Removes the item's column before the item leaves the list: animated over 0.35 s
    // (ending in removeView) or at once.
    void deleteItem(const TrackPtr& track, bool animate) override;

    // Refreshing columns from their tracks.
    void updateTrackInfoForTrack(const TrackPtr& track) override;
    void updateTrackInfo() override;
    void setColorForStartButtonOnTrack(const Color& color, const TrackPtr& track);
    void setColorForEndButtonOnTrack(const Color& color, const TrackPtr& track);

    // Remote control scrolls the columns.
    double contentWidth() const override;
    double frameWidth() const override { return frame().width(); }
    void setContentOffsetX(double offset) override;

    // Overlays.
    void setShowsGetStartedView(bool shows) override;
    void removeZeroTracksLabel();
    void setShowsLockedView(bool shows) override;

    void regenerateLabels() override;
    // Brings the live columns in line with the scroll position; forced, it rebuilds them.
    void reloadTracksFromVisibleRangeForced(bool forced) override;

    // Reordering by dragging columns. The moves go through the show's content bookkeeping,
    // so every cue's values stay with their tracks; without a show nothing moves.
    void setShow(ShowData* show) { show_ = show; }

protected:
    void layoutSubviews() override;

private:
    friend class MixerViewTestAccess;

    // The flattened index: each top-level track one index, each group one per track.
    int completeTotalNumberOfTracks() const;
    void removeAll();
    // Removes the item's column at once; the caller then sets the items again.
    void deleteItem(const TrackItem& item);
    // The content width after a removal, still counting the removed track.
    void autoAdjustContentSize();
    // Slot arithmetic of a drag, counting the dragged group as one slot.
    int trackCountUpToIndex(int slot) const;
    int itemIndexForMixerIndex(int slot) const;
    GroupPtr groupForTrack(const TrackPtr& track) const;
    GroupPtr groupAtIndex(int index) const;
    void deleteItemAnimate(const TrackItem& item, bool animate);
    void removeView();
    void deleteLabels();
    void watchAndAdjustLabels();
    void updateCrucialInfoItem(const TrackPtr& track, int index, const GroupPtr& group, MixerDetailView* column);
    // Prepare a pooled column of each kind for the track.
    MixerDetailView* mixerDetailViewForTrack(const TrackPtr& track);
    MixerDetailView* mixerColorDetailViewForTrack(const TrackPtr& track);
    MixerDetailView* mixerXYDetailViewForTrack(const TrackPtr& track);
    MixerDetailView* mixerSoundDetailViewForTrack(const TrackPtr& track);
    // Moves the show's item at `from` to `to`, dropped at mixer slot `slot`; false when the
    // show refused it or it would land right of a group's first track.
    bool moveItem(int from, int to, int slot);
    void mixerDetailViewStartReordering(MixerDetailView* column);
    void mixerDetailViewIsReordering(MixerDetailView* column);
    void mixerDetailViewFinishedReordering(MixerDetailView* column);
    void launchDraggingForGroup(MixerDetailView* column);
    void mixerDetailViewIsGroupReordering(MixerDetailView* column);
    void finishDraggingForGroup(MixerDetailView* column);
    void reloadAfterReorder();
    void scrollViewDidScroll();
    void menuControllerDidShow();
    void menuControllerDidHide();
    MixerDetailView* columnForTrack(const TrackPtr& track);
    MixerDetailView* prepareColumn(const TrackPtr& track, int controlType);
    void fillColumn(MixerDetailView* column, const TrackPtr& track);
    void returnToPool(MixerDetailView* column);
    void returnAllColumnsToPool();
    MixerDetailView* liveColumnShowing(const TrackItem& item) const;
    MixerDetailView* liveColumnOf(const TrackPtr& track) const;
    void slideColumnsLeftOf(MixerDetailView* column, Animation& animation, bool shrink);
    void setContentSizeByWidthRule(int count);
    bool groupHasTracks(const GroupPtr& group) const;
    void addGroupLabel(const QString& name, int x);
    void showEmptyState();
    void showStartNote();
    void removeStartNote();
    void clampScrollOffset();
    void frameDidChange();
    void observeDrags();
    MixerDetailView* draggedColumn(QObject* object) const;
    int slotOf(const MixerDetailView* column) const;
    int slotWeight(const TrackItem& item) const;
    int itemIndexOfTrack(const TrackPtr& track) const;
    void trackStepInGroup(const TrackPtr& track, int slot);
    void trackStepInList(const TrackPtr& track, int slot);
    // Slides the live columns that `slides` picks by `dx`, in one step animation.
    void slideColumns(const std::function<bool(MixerDetailView*)>& slides, int dx);
    void postDropChanges();

    const TrackItemList* items_ = nullptr;
    QTXScrollView* contentView_;
    MixerDetailView* viewToRemove_ = nullptr;
    QRect viewToRemoveFrame_;
    int currentIndex_ = 0;
    std::vector<MixerLabel*> groupLabels_;
    std::vector<MixerDetailView*> detailViews_;
    std::vector<MixerDetailView*> unusedDetailViews_;
    GroupPtr currentGroup_;
    bool isInEditMode_ = false;
    bool isInLearnInputControlMode_ = false;
    bool isDeleting_ = false;
    Label* noTracksLabel_ = nullptr;
    ImageView* startNoteView_ = nullptr;
    bool showsGetStartedView_ = true;
    MixerLock lock_{*this};
    int numberOfVisibleTracks_ = 6;
    ShowData* show_ = nullptr;
    GroupPtr draggedGroup_;
    int draggedGroupIndex_ = 0;
    bool isDragging_ = false;
};
