#pragma once

#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/CrossThreadValue.h"
#include "show/DmxFrame.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/RecordCoding.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class KeyedUnarchiver;

// A recorded look: its own 512-byte DMX frame, the per-track levels, statuses and colour
// pairs it was built from, its timing, picture and state flags. The frame is read and written
// whole under a lock, so a playback thread never sees it half written; the per-track lists and
// the track list may be read on any thread while another replaces them.
class QTXOstrellaCue : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "QTXOstrellaCue";

    // Cue type numbers.
    enum CueType { FromTracks = 0, FromDMXInput = 1, VisualizerData = 2, Frozen = 3, PlaybackBlank = 10 };
    // Track status numbers in trackStatuses().
    enum TrackStatus { Normal = 0, BlackedOut = 1, Soloed = 2 };

    using Levels = std::vector<float>;
    using Statuses = std::vector<int>;
    using ColorPairs = RecordCoding::ColorPairs;

    // A zero frame, the name "Cue", empty lists, 512 channels, hold 6.0 s, master level 1.0,
    // transition types 1, fades 0.2 s, cue type FromTracks, no picture, flags off, empty visualiser
    // texts and the time of creation.
    QTXOstrellaCue();
    struct Unset {};
    explicit QTXOstrellaCue(Unset);

    // A copy of the frame.
    DmxFrame dmxdata() const;
    // Copies exactly 512 bytes into the cue's frame.
    void setDmxdata(const uint8_t* frame);
    void setDmxdata(const DmxFrame& frame) { setDmxdata(frame.data()); }
    // Runs edit on the cue's own frame under its lock.
    template <class F> void editDmxdata(F edit) { dmxdata_.edit(edit); }

    std::optional<QString> name() const { return name_; }
    void setName(std::optional<QString> name) { name_ = std::move(name); }
    // The list, level, status and colour containers are never null.
    std::shared_ptr<TrackList> tracks() const { return tracks_.get(); }
    void setTracks(std::shared_ptr<TrackList> tracks);
    std::shared_ptr<Levels> trackLevels() const { return trackLevels_.get(); }
    void setTrackLevels(std::shared_ptr<Levels> levels);
    std::shared_ptr<Statuses> trackStatuses() const { return trackStatuses_.get(); }
    void setTrackStatuses(std::shared_ptr<Statuses> statuses);
    // Key: a track's flattened index in decimal; value: [start colour, end colour].
    std::shared_ptr<ColorPairs> trackColors() const { return trackColors_.get(); }
    void setTrackColors(std::shared_ptr<ColorPairs> colors);
    std::optional<int> numberOfChannels() const { return numberOfChannels_; }
    void setNumberOfChannels(std::optional<int> count) { numberOfChannels_ = count; }
    std::optional<float> cuePlaybackDuration() const { return cuePlaybackDuration_; }
    void setCuePlaybackDuration(std::optional<float> seconds) { cuePlaybackDuration_ = seconds; }
    std::optional<float> cueMasterLevel() const { return cueMasterLevel_; }
    void setCueMasterLevel(std::optional<float> level) { cueMasterLevel_ = level; }
    std::optional<int> transitionTypeIn() const { return transitionTypeIn_; }
    void setTransitionTypeIn(std::optional<int> type) { transitionTypeIn_ = type; }
    std::optional<int> transitionTypeOut() const { return transitionTypeOut_; }
    void setTransitionTypeOut(std::optional<int> type) { transitionTypeOut_ = type; }
    std::optional<float> transitionDurationIn() const { return transitionDurationIn_; }
    void setTransitionDurationIn(std::optional<float> seconds) { transitionDurationIn_ = seconds; }
    std::optional<float> transitionDurationOut() const { return transitionDurationOut_; }
    void setTransitionDurationOut(std::optional<float> seconds) { transitionDurationOut_ = seconds; }
    std::optional<int> cueType() const { return cueType_; }
    void setCueType(std::optional<int> type) { cueType_ = type; }
    std::optional<QString> assignedPicturePath() const { return assignedPicturePath_; }
    void setAssignedPicturePath(std::optional<QString> path) { assignedPicturePath_ = std::move(path); }
    bool isActive() const { return isActive_; }
    void setIsActive(bool active) { isActive_ = active; }
    bool isLocked() const { return isLocked_; }
    void setIsLocked(bool locked) { isLocked_ = locked; }
    bool isTracksetLoaded() const { return isTracksetLoaded_; }
    void setIsTracksetLoaded(bool loaded) { isTracksetLoaded_ = loaded; }
    bool addToStackFlag() const { return addToStackFlag_; }
    void setAddToStackFlag(bool flag) { addToStackFlag_ = flag; }
    bool isDirty() const { return isDirty_; }
    void setIsDirty(bool dirty) { isDirty_ = dirty; }

    // The visualiser fields, indexed so that they are read, written and archived alike.
    enum VisualizerText {
        ProjectName,
        FixtureName,
        Position,
        Unit,
        Universe,
        PatchAddress,
        Channel,
        Dimmer,
        Spot,
        VisualizerTextCount
    };
    std::optional<QString> visualizerText(VisualizerText field) const { return visualizerTexts_[field]; }
    void setVisualizerText(VisualizerText field, std::optional<QString> text)
    {
        visualizerTexts_[field] = std::move(text);
    }
    std::optional<QString> visualizerProjectName() const { return visualizerText(ProjectName); }
    std::optional<QString> visualizerFixtureName() const { return visualizerText(FixtureName); }
    std::optional<QString> visualizerPosition() const { return visualizerText(Position); }
    std::optional<QString> visualizerUnit() const { return visualizerText(Unit); }
    std::optional<QString> visualizerUniverse() const { return visualizerText(Universe); }
    std::optional<QString> visualizerPatchAddress() const { return visualizerText(PatchAddress); }
    std::optional<QString> visualizerChannel() const { return visualizerText(Channel); }
    std::optional<QString> visualizerDimmer() const { return visualizerText(Dimmer); }
    std::optional<QString> visualizerSpot() const { return visualizerText(Spot); }
    void setVisualizerProjectName(std::optional<QString> text) { setVisualizerText(ProjectName, std::move(text)); }
    void setVisualizerFixtureName(std::optional<QString> text) { setVisualizerText(FixtureName, std::move(text)); }
    void setVisualizerPosition(std::optional<QString> text) { setVisualizerText(Position, std::move(text)); }
    void setVisualizerUnit(std::optional<QString> text) { setVisualizerText(Unit, std::move(text)); }
    void setVisualizerUniverse(std::optional<QString> text) { setVisualizerText(Universe, std::move(text)); }
    void setVisualizerPatchAddress(std::optional<QString> text) { setVisualizerText(PatchAddress, std::move(text)); }
    void setVisualizerChannel(std::optional<QString> text) { setVisualizerText(Channel, std::move(text)); }
    void setVisualizerDimmer(std::optional<QString> text) { setVisualizerText(Dimmer, std::move(text)); }
    void setVisualizerSpot(std::optional<QString> text) { setVisualizerText(Spot, std::move(text)); }
    std::optional<ArchiveDate> visualizerProjectEditDate() const { return visualizerProjectEditDate_; }
    void setVisualizerProjectEditDate(std::optional<ArchiveDate> date) { visualizerProjectEditDate_ = date; }

    // A new cue sharing this one's objects, with a frame of its own holding the same bytes.
    std::shared_ptr<QTXOstrellaCue> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<QTXOstrellaCue> decode(KeyedUnarchiver& unarchiver);

private:
    CrossThreadValue<DmxFrame> dmxdata_;
    std::optional<QString> name_;
    CrossThreadValue<std::shared_ptr<TrackList>> tracks_;
    CrossThreadValue<std::shared_ptr<Levels>> trackLevels_;
    CrossThreadValue<std::shared_ptr<Statuses>> trackStatuses_;
    CrossThreadValue<std::shared_ptr<ColorPairs>> trackColors_;
    std::optional<int> numberOfChannels_;
    std::optional<float> cuePlaybackDuration_;
    std::optional<float> cueMasterLevel_;
    std::optional<int> transitionTypeIn_;
    std::optional<int> transitionTypeOut_;
    std::optional<float> transitionDurationIn_;
    std::optional<float> transitionDurationOut_;
    std::optional<int> cueType_;
    std::optional<QString> assignedPicturePath_;
    bool isActive_ = false;
    bool isLocked_ = false;
    bool isTracksetLoaded_ = false;
    bool addToStackFlag_ = false;
    bool isDirty_ = false;
    std::optional<QString> visualizerTexts_[VisualizerTextCount];
    std::optional<ArchiveDate> visualizerProjectEditDate_;
};

using CueList = std::vector<std::shared_ptr<QTXOstrellaCue>>;
