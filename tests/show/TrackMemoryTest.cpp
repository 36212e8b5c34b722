#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowDataClasses.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// Counts the bytes allocated through operator new and not yet freed, so that a test can see
// what a record holds. Each block carries its size in front.
namespace {
constexpr size_t kHeader = alignof(std::max_align_t);
std::atomic<int64_t> liveBytes{0};
} // namespace

void* operator new(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    liveBytes += int64_t(size);
    return block + kHeader;
}

void operator delete(void* pointer) noexcept
{
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    liveBytes -= int64_t(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    operator delete(pointer);
}

namespace {
constexpr int kTracks = 16;
// What a track may hold through operator new, its channel layout included: well under a
// universe of records (512 of 32 bytes and their pointers).
constexpr int64_t kMostBytesPerTrack = 2048;

// A show's worth of one-channel tracks, each patched on a channel of its own.
std::shared_ptr<QTXOstrellaTrackGroup> oneChannelTracks()
{
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    for (int i = 0; i < kTracks; ++i) {
        auto track = std::make_shared<QTXOstrellaOutTrack>();
        (*track->channels())[size_t(i)]->setType(KVDMXChannel::Power);
        group->tracks()->push_back(track);
    }
    return group;
}

template <class Make> int64_t bytesPerTrackHeldBy(Make make)
{
    make(); // what is made once, for all tracks, is made now
    const int64_t before = liveBytes;
    const auto held = make();
    return (liveBytes - before) / kTracks;
}
} // namespace

// A track's 512 channel entries are nearly all as a fresh universe has them; they take no room
// of the track's own, whether the track is new, read from a file or asked for its typed entry.
TEST(TrackMemory, ATrackHoldsOnlyTheChannelEntriesThatDiffer)
{
    const QByteArray archive = KeyedArchiver::archivedData(oneChannelTracks());
    const auto read
        = [&] { return KeyedUnarchiver::unarchiveObject<QTXOstrellaTrackGroup>(archive, ShowDataClasses::all()); };
    EXPECT_LE(bytesPerTrackHeldBy([] {
        std::vector<std::shared_ptr<QTXOstrellaOutTrack>> tracks;
        for (int i = 0; i < kTracks; ++i)
            tracks.push_back(std::make_shared<QTXOstrellaOutTrack>());
        return tracks;
    }),
        kMostBytesPerTrack)
        << "new";
    EXPECT_LE(bytesPerTrackHeldBy(read), kMostBytesPerTrack) << "read";
    EXPECT_LE(bytesPerTrackHeldBy([&] {
        auto group = read();
        for (const auto& track : *group->tracks())
            QTXOstrellaOutTrack::typedChannelBounds(*track->channels());
        return group;
    }),
        kMostBytesPerTrack)
        << "read and looked at";
    EXPECT_LE(bytesPerTrackHeldBy(oneChannelTracks), kMostBytesPerTrack) << "patched here";
}

// Entries read alike from one file stay apart: editing one track's channel leaves the others'.
TEST(TrackMemory, EqualEntriesOfTracksReadTogetherAreEditedApart)
{
    const auto group = KeyedUnarchiver::unarchiveObject<QTXOstrellaTrackGroup>(
        KeyedArchiver::archivedData(oneChannelTracks()), ShowDataClasses::all());
    ASSERT_TRUE(group);
    const auto& tracks = *group->tracks();
    const auto edited = (*tracks[0]->channels())[100];
    EXPECT_EQ(edited, (*tracks[0]->channels())[100]) << "the same record each time";
    edited->setType(KVDMXChannel::Red);
    edited->setName(QStringLiteral("red"));
    EXPECT_EQ((*tracks[1]->channels())[100]->type(), KVDMXChannel::None);
    EXPECT_EQ((*tracks[1]->channels())[100]->name(), QString());
    EXPECT_EQ(QTXOstrellaOutTrack::typedChannelBounds(*tracks[0]->channels()), std::make_pair(1, 101));

    const auto back = KeyedUnarchiver::unarchiveObject<QTXOstrellaTrackGroup>(
        KeyedArchiver::archivedData(group), ShowDataClasses::all());
    ASSERT_TRUE(back);
    EXPECT_EQ((*(*back->tracks())[0]->channels())[100]->name(), QStringLiteral("red"));
    EXPECT_EQ((*(*back->tracks())[1]->channels())[100]->type(), KVDMXChannel::None);
    EXPECT_EQ((*(*back->tracks())[1]->channels())[1]->type(), KVDMXChannel::Power);
}
