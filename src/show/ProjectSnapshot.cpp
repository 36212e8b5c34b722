#include "show/ProjectSnapshot.h"

ProjectSnapshot::ProjectSnapshot(const ProjectFile& file)
    : file_(file)
{
    // The index of copies is needed only now; its nodes go with this scratch arena.
    std::pmr::monotonic_buffer_resource scratch;
    std::pmr::unordered_map<const void*, std::shared_ptr<void>> copies(&scratch);
    // Room for the objects of a record and a few channel records each: growing the index would
    // cost more than the copies.
    copies.reserve((file.trackItems.size() + file.cueScenes.size()) * kCopiesPerRecord);
    copies_ = &copies;
    for (auto& item : file_.trackItems)
        item = copiedItem(item);
    file_.lastSelectedEditableCue = copiedCue(file_.lastSelectedEditableCue);
    for (auto& cue : file_.cueScenes)
        cue = copiedCue(cue);
    for (auto& stack : file_.playbackStacks)
        stack = copiedStack(stack);
    copies_ = nullptr;
}

// The copies go before the arena that holds them.
ProjectSnapshot::~ProjectSnapshot()
{
    file_ = ProjectFile();
}

template <class T> std::shared_ptr<T> ProjectSnapshot::copied(const std::shared_ptr<T>& original)
{
    return std::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(&arena_), *original);
}

// The one copy of an object however often the show refers to it; copy fills in a new one.
template <class T, class Copy> std::shared_ptr<T> ProjectSnapshot::once(const std::shared_ptr<T>& original, Copy copy)
{
    return onceMade(original, [this, &original, &copy] {
        std::shared_ptr<T> made = copied(original);
        copy(*made);
        return made;
    });
}

// As once, the copy made whole by make.
template <class T, class Make>
std::shared_ptr<T> ProjectSnapshot::onceMade(const std::shared_ptr<T>& original, Make make)
{
    if (!original)
        return nullptr;
    if (const auto known = copies_->find(original.get()); known != copies_->end())
        return std::static_pointer_cast<T>(known->second);
    std::shared_ptr<T> made = make();
    copies_->emplace(original.get(), made);
    return made;
}

std::shared_ptr<Archivable> ProjectSnapshot::copiedItem(const std::shared_ptr<Archivable>& item)
{
    if (auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item))
        return copiedTrack(track);
    auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item);
    return once(group, [this](QTXOstrellaTrackGroup& copy) { copy.setTracks(copiedTracks(copy.tracks())); });
}

std::shared_ptr<QTXOstrellaOutTrack> ProjectSnapshot::copiedTrack(const std::shared_ptr<QTXOstrellaOutTrack>& track)
{
    return once(track, [this](QTXOstrellaOutTrack& copy) {
        const std::shared_ptr<DMXChannelList> channels = copy.channels();
        copy.setChannels(onceMade(channels, [this, &channels] {
            // The entries' values are never changed, so the copy shares them; only records are copied.
            return std::allocate_shared<DMXChannelList>(std::pmr::polymorphic_allocator<DMXChannelList>(&arena_),
                channels->withRecords([this](const auto& record) { return once(record, [](KVDMXChannel&) {}); }));
        }));
    });
}

std::shared_ptr<TrackList> ProjectSnapshot::copiedTracks(const std::shared_ptr<TrackList>& tracks)
{
    return once(tracks, [this](TrackList& copy) {
        for (auto& track : copy)
            track = copiedTrack(track);
    });
}

std::shared_ptr<QTXOstrellaCue> ProjectSnapshot::copiedCue(const std::shared_ptr<QTXOstrellaCue>& cue)
{
    return once(cue, [this](QTXOstrellaCue& copy) {
        copy.setTracks(copiedTracks(copy.tracks()));
        copy.setTrackLevels(once(copy.trackLevels(), [](auto&) {}));
        copy.setTrackStatuses(once(copy.trackStatuses(), [](auto&) {}));
        copy.setTrackColors(once(copy.trackColors(), [](auto&) {}));
    });
}

std::shared_ptr<QTXOstrellaCueStack> ProjectSnapshot::copiedStack(const std::shared_ptr<QTXOstrellaCueStack>& stack)
{
    return once(stack, [this](QTXOstrellaCueStack& copy) {
        copy.setCues(once(copy.cues(), [this](StackItemList& items) {
            for (auto& item : items)
                item = once(item, [this](QTXOstrellaCueStackItem& copy) { copy.setCue(copiedCue(copy.cue())); });
        }));
    });
}
