#pragma once

#include "show/AtomicField.h"
#include "show/DmxFrame.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/RecordCoding.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveValue.h"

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
    template <class F>
    void editDmxdata(F edit)
    {
        m_dmxdata.edit(edit);
    }

    std::optional<QString> name() const { return m_name; }
    void setName(std::optional<QString> name) { m_name = std::move(name); }
    // The list, level, status and colour containers are never null.
    std::shared_ptr<TrackList> tracks() const { return m_tracks.get(); }
    void setTracks(std::shared_ptr<TrackList> tracks);
    std::shared_ptr<Levels> trackLevels() const { return m_trackLevels.get(); }
    void setTrackLevels(std::shared_ptr<Levels> levels);
    std::shared_ptr<Statuses> trackStatuses() const { return m_trackStatuses.get(); }
    void setTrackStatuses(std::shared_ptr<Statuses> statuses);
    // Key: a track's flattened index in decimal; value: [start colour, end colour].
    std::shared_ptr<ColorPairs> trackColors() const { return m_trackColors.get(); }
    void setTrackColors(std::shared_ptr<ColorPairs> colors);
    std::optional<int> numberOfChannels() const { return m_numberOfChannels; }
    void setNumberOfChannels(std::optional<int> count) { m_numberOfChannels = count; }
    std::optional<float> cuePlaybackDuration() const { return m_cuePlaybackDuration; }
    void setCuePlaybackDuration(std::optional<float> seconds) { m_cuePlaybackDuration = seconds; }
    std::optional<float> cueMasterLevel() const { return m_cueMasterLevel; }
    void setCueMasterLevel(std::optional<float> level) { m_cueMasterLevel = level; }
    std::optional<int> transitionTypeIn() const { return m_transitionTypeIn; }
    void setTransitionTypeIn(std::optional<int> type) { m_transitionTypeIn = type; }
    std::optional<int> transitionTypeOut() const { return m_transitionTypeOut; }
    void setTransitionTypeOut(std::optional<int> type) { m_transitionTypeOut = type; }
    std::optional<float> transitionDurationIn() const { return m_transitionDurationIn; }
    void setTransitionDurationIn(std::optional<float> seconds) { m_transitionDurationIn = seconds; }
    std::optional<float> transitionDurationOut() const { return m_transitionDurationOut; }
    void setTransitionDurationOut(std::optional<float> seconds) { m_transitionDurationOut = seconds; }
    std::optional<int> cueType() const { return m_cueType; }
    void setCueType(std::optional<int> type) { m_cueType = type; }
    std::optional<QString> assignedPicturePath() const { return m_assignedPicturePath; }
    void setAssignedPicturePath(std::optional<QString> path) { m_assignedPicturePath = std::move(path); }
    bool isActive() const { return m_isActive; }
    void setIsActive(bool active) { m_isActive = active; }
    bool isLocked() const { return m_isLocked; }
    void setIsLocked(bool locked) { m_isLocked = locked; }
    bool isTracksetLoaded() const { return m_isTracksetLoaded; }
    void setIsTracksetLoaded(bool loaded) { m_isTracksetLoaded = loaded; }
    bool addToStackFlag() const { return m_addToStackFlag; }
    void setAddToStackFlag(bool flag) { m_addToStackFlag = flag; }
    bool isDirty() const { return m_isDirty; }
    void setIsDirty(bool dirty) { m_isDirty = dirty; }

    // The visualiser fields, indexed so that they are read, written and archived alike.
    enum VisualizerText {
        ProjectName, FixtureName, Position, Unit, Universe, PatchAddress, Channel, Dimmer, Spot,
        VisualizerTextCount
    };
    std::optional<QString> visualizerText(VisualizerText field) const { return m_visualizerTexts[field]; }
    void setVisualizerText(VisualizerText field, std::optional<QString> text) { m_visualizerTexts[field] = std::move(text); }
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
    std::optional<ArchiveDate> visualizerProjectEditDate() const { return m_visualizerProjectEditDate; }
    void setVisualizerProjectEditDate(std::optional<ArchiveDate> date) { m_visualizerProjectEditDate = date; }

    // A new cue sharing this one's objects, with a frame of its own holding the same bytes.
    std::shared_ptr<QTXOstrellaCue> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<QTXOstrellaCue> decode(KeyedUnarchiver& unarchiver);

private:
    AtomicField<DmxFrame> m_dmxdata;
    std::optional<QString> m_name;
    AtomicField<std::shared_ptr<TrackList>> m_tracks;
    AtomicField<std::shared_ptr<Levels>> m_trackLevels;
    AtomicField<std::shared_ptr<Statuses>> m_trackStatuses;
    AtomicField<std::shared_ptr<ColorPairs>> m_trackColors;
    std::optional<int> m_numberOfChannels;
    std::optional<float> m_cuePlaybackDuration;
    std::optional<float> m_cueMasterLevel;
    std::optional<int> m_transitionTypeIn;
    std::optional<int> m_transitionTypeOut;
    std::optional<float> m_transitionDurationIn;
    std::optional<float> m_transitionDurationOut;
    std::optional<int> m_cueType;
    std::optional<QString> m_assignedPicturePath;
    bool m_isActive = false;
    bool m_isLocked = false;
    bool m_isTracksetLoaded = false;
    bool m_addToStackFlag = false;
    bool m_isDirty = false;
    std::optional<QString> m_visualizerTexts[VisualizerTextCount];
    std::optional<ArchiveDate> m_visualizerProjectEditDate;
};

using CueList = std::vector<std::shared_ptr<QTXOstrellaCue>>;
