#include "show/ProjectSnapshot.h"

#include "show/QTXOstrellaCueStackItem.h"

#include <gtest/gtest.h>

namespace {
// A show whose objects are reached from several places: a channel list shared by a track and
// its copy, a cue's tracks sharing the show's channels, a cue in the list, a stack and the
// editable entry.
ProjectFile sharingShow()
{
    ProjectFile show;
    auto front = std::make_shared<QTXOstrellaOutTrack>();
    front->setName("Front");
    (*front->channels())[3]->setType(KVDMXChannel::Power);
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    group->tracks()->push_back(front->copy());
    show.trackItems = {front, group};
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName("Look");
    cue->setTracks(std::make_shared<TrackList>(TrackList{front->copy()}));
    cue->setTrackLevels(std::make_shared<QTXOstrellaCue::Levels>(QTXOstrellaCue::Levels{0.5f}));
    show.cueScenes = {cue};
    show.lastSelectedEditableCue = cue;
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(cue));
    show.playbackStacks = {stack};
    return show;
}

// Every kind of edit the show takes in place while an autosave is written.
void editEverything(const ProjectFile& show)
{
    auto front = std::static_pointer_cast<QTXOstrellaOutTrack>(show.trackItems[0]);
    front->setName("Renamed");
    front->setPower(200.0f);
    (*front->channels())[3]->setType(KVDMXChannel::Red);
    front->channels()->set(7, std::make_shared<KVDMXChannel>(8, KVDMXChannel::Blue, 0));
    std::static_pointer_cast<QTXOstrellaTrackGroup>(show.trackItems[1])->tracks()->clear();
    const auto& cue = show.cueScenes[0];
    cue->setName("Changed");
    (*cue->trackLevels())[0] = 1.0f;
    cue->editDmxdata([](DmxFrame& frame) { frame[0] = 255; });
    (*cue->tracks())[0]->setName("Other");
    show.playbackStacks[0]->cues()->clear();
}
} // namespace

TEST(ProjectSnapshot, ArchivesTheShowAsItWasWhenTakenWhateverChangesAfter)
{
    const ProjectFile show = sharingShow();
    const QByteArray before = show.archivedData();
    const ProjectSnapshot snapshot(show);
    editEverything(show);
    ASSERT_NE(show.archivedData(), before) << "the edits reach the archive";
    EXPECT_EQ(snapshot.archivedData(), before);

    const ProjectFile& copy = snapshot.file();
    EXPECT_NE(copy.cueScenes[0], show.cueScenes[0]);
    EXPECT_EQ(copy.lastSelectedEditableCue, copy.cueScenes[0]) << "a shared cue stays one object";
    EXPECT_EQ((*copy.playbackStacks[0]->cues())[0]->cue(), copy.cueScenes[0]);
    const auto copiedFront = std::static_pointer_cast<QTXOstrellaOutTrack>(copy.trackItems[0]);
    EXPECT_EQ((*copy.cueScenes[0]->tracks())[0]->channels(), copiedFront->channels());
}
