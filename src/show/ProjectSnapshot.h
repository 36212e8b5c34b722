#pragma once

#include "show/ProjectFile.h"

#include <QByteArray>

#include <memory>
#include <memory_resource>
#include <unordered_map>

// A project file whose records are copies of the show's, taken on the main thread, so that
// another thread may archive it while the show goes on changing. Objects the show shares stay
// shared among the copies, so the archive is the one the show itself would give. The copies
// live in one arena: taking a snapshot of a big show costs no allocation per channel entry.
class ProjectSnapshot {
public:
    // file: the show's lists as they stand (the records themselves are copied here).
    explicit ProjectSnapshot(const ProjectFile& file);
    ~ProjectSnapshot();
    ProjectSnapshot(const ProjectSnapshot&) = delete;
    ProjectSnapshot& operator=(const ProjectSnapshot&) = delete;

    const ProjectFile& file() const { return file_; }
    QByteArray archivedData() const { return file_.archivedData(); }
    bool write(const QString& path, QString* error = nullptr) const { return file_.write(path, error); }

private:
    static constexpr size_t kCopiesPerRecord = 16;

    template <class T> std::shared_ptr<T> copied(const std::shared_ptr<T>& original);
    template <class T, class Copy> std::shared_ptr<T> once(const std::shared_ptr<T>& original, Copy copy);
    template <class T, class Make> std::shared_ptr<T> onceMade(const std::shared_ptr<T>& original, Make make);
    std::shared_ptr<Archivable> copiedItem(const std::shared_ptr<Archivable>& item);
    std::shared_ptr<QTXOstrellaOutTrack> copiedTrack(const std::shared_ptr<QTXOstrellaOutTrack>& track);
    std::shared_ptr<QTXOstrellaCue> copiedCue(const std::shared_ptr<QTXOstrellaCue>& cue);
    std::shared_ptr<QTXOstrellaCueStack> copiedStack(const std::shared_ptr<QTXOstrellaCueStack>& stack);
    std::shared_ptr<TrackList> copiedTracks(const std::shared_ptr<TrackList>& tracks);

    // Declared first, so that it outlives every copy made in it.
    std::pmr::monotonic_buffer_resource arena_;
    // Original to copy, while the snapshot is taken.
    std::pmr::unordered_map<const void*, std::shared_ptr<void>>* copies_ = nullptr;
    ProjectFile file_;
};
