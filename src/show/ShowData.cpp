/*
 * Answers index and count questions about the show's tracks, and keeps cues replaceable by name.
 * Each track query that goes through flattenedTracks() builds the flat list again from trackItems,
 * so an index holds only until that list changes. placeCueScene() swaps a cue in cueScenes alone;
 * stack items go on holding the earlier cue object until replaceCueInStackItems() is called with
 * the new one.
 */
#include "show/ShowData.h"

#include "platform/foundation/LocalizedStrings.h"
#include "show/TrackTree.h"

#include <algorithm>

namespace {
const QString kCueNameKey = QStringLiteral("Cue");

// Cue names compare as exact text; a cue without a name matches none.
bool haveSameName(const QTXOstrellaCue& cue, const QTXOstrellaCue& other)
{
    // Without the first test two unnamed cues would match, as two unset names compare equal.
    return cue.name() && cue.name() == other.name();
}
} // namespace

ShowData::ShowData()
    : cueContent_(*this)
    , contentSync_(*this)
{
}

TrackList ShowData::flattenedTracks() const
{
    return TrackTree::flattened(trackItems);
}

int ShowData::indexOfTrackObject(const TrackPtr& track) const
{
    const TrackList tracks = flattenedTracks();
    return int(std::find(tracks.begin(), tracks.end(), track) - tracks.begin());
}

TrackPtr ShowData::trackObjectAtIndex(int index) const
{
    const TrackList tracks = flattenedTracks();
    if (index < 0 || index >= int(tracks.size()))
        return nullptr;
    return tracks[index];
}

int ShowData::totalNumberOfTracks() const
{
    return int(flattenedTracks().size());
}

bool ShowData::isEmpty() const
{
    return cueScenes.empty() && totalNumberOfTracks() <= 0;
}

int ShowData::totalNumberOfGroups() const
{
    return int(std::count_if(trackItems.begin(), trackItems.end(),
        [](const TrackItem& item) { return std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item) != nullptr; }));
}

int ShowData::numberOfCurrentTracks() const
{
    // Counts top-level entries: one track beside a group of three gives 2 here but 4 from
    // totalNumberOfTracks().
    return int(trackItems.size());
}

CueList ShowData::cuesFromTracks() const
{
    CueList cues;
    std::copy_if(cueScenes.begin(), cueScenes.end(), std::back_inserter(cues),
        [](const CuePtr& cue) { return cue->cueType() == QTXOstrellaCue::FromTracks; });
    return cues;
}

QString ShowData::nextAvailableCueName() const
{
    const QString base = LocalizedStrings::localizedString(kCueNameKey);
    // The count is only a first guess, since cues may have been deleted or renamed. With "Cue 1"
    // and "Cue 3" left, the guess "Cue 3" is taken and attempt 1 yields "Cue 3-1".
    const int number = int(cueScenes.size()) + 1;
    for (int attempt = 0;; ++attempt) {
        QString candidate = QStringLiteral("%1 %2").arg(base).arg(number);
        if (attempt > 0)
            candidate += QStringLiteral("-%1").arg(attempt);
        const bool taken = std::any_of(
            cueScenes.begin(), cueScenes.end(), [&](const CuePtr& cue) { return cue->name() == candidate; });
        if (!taken)
            return candidate;
    }
}

bool ShowData::placeCueScene(const CuePtr& cue)
{
    auto sameName = std::find_if(
        cueScenes.begin(), cueScenes.end(), [&](const CuePtr& existing) { return haveSameName(*existing, *cue); });
    if (sameName == cueScenes.end()) {
        cueScenes.push_back(cue);
        return false;
    }
    const CuePtr& replaced = *sameName;
    // These copies must come before the assignment below: replaced refers to the list slot itself,
    // which then holds the new cue.
    cue->setIsActive(replaced->isActive());
    cue->setAssignedPicturePath(replaced->assignedPicturePath());
    cue->setTransitionDurationIn(replaced->transitionDurationIn());
    *sameName = cue;
    return true;
}

void ShowData::replaceCueInStackItems(const CuePtr& cue)
{
    for (const StackPtr& stack : playbackStacks) {
        for (const auto& item : *stack->cues()) {
            const CuePtr itemCue = item ? item->cue() : nullptr;
            if (itemCue && haveSameName(*itemCue, *cue))
                item->setCue(cue);
        }
    }
}
