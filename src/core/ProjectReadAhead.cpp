/*
 * Decodes a project file on its own thread and hands the result over once, to the first read() of
 * that path; later calls read the file afresh. Until the thread is joined, read_ belongs to it and
 * must not be touched.
 */
#include "core/ProjectReadAhead.h"

#include "platform/foundation/ThreadStart.h"

#include <QFile>

#include <sys/stat.h>
#include <utility>

ProjectReadAhead::ProjectReadAhead(const QString& path)
    : path_(path)
    , stateBefore_(stateOf(path))
{
    if (stateBefore_)
        thread_ = ThreadStart::start("project read-ahead", [this] { read_ = ProjectFile::read(path_); });
}

ProjectReadAhead::~ProjectReadAhead()
{
    if (thread_.joinable())
        thread_.join();
}

std::optional<ProjectFile> ProjectReadAhead::read(const QString& path)
{
    if (path == path_ && thread_.joinable()) {
        thread_.join();
        // The state compared with was taken before the thread started, so a write during the read
        // is noticed too.
        if (stateOf(path) == stateBefore_)
            return std::exchange(read_, std::nullopt);
        read_.reset();
    }
    return ProjectFile::read(path);
}

std::optional<ProjectReadAhead::FileState> ProjectReadAhead::stateOf(const QString& path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0 || !S_ISREG(file.st_mode))
        return std::nullopt;
    return FileState{uint64_t(file.st_dev), uint64_t(file.st_ino), int64_t(file.st_size), int64_t(file.st_mtim.tv_sec),
        int64_t(file.st_mtim.tv_nsec)};
}
