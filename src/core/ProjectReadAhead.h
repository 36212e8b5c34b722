#pragma once

#include "show/ProjectFile.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <thread>

// Reads a project file on a thread of its own while the console starts, so that the launch's
// open of the autosave finds it decoded instead of decoding it then. What was read ahead is
// given only while the file is still as it was when the read began; otherwise, and for any
// other file, read() reads it as ProjectFile::read does.
class ProjectReadAhead {
public:
    // Starts reading `path` when it names a file; a refused thread reads nothing ahead.
    explicit ProjectReadAhead(const QString& path);
    ~ProjectReadAhead();
    ProjectReadAhead(const ProjectReadAhead&) = delete;
    ProjectReadAhead& operator=(const ProjectReadAhead&) = delete;

    // What ProjectFile::read(path) gives, waiting for the read ahead when it is of this file.
    std::optional<ProjectFile> read(const QString& path);

private:
    // What tells a file replaced or written since apart from the one read.
    struct FileState {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedSeconds = 0;
        int64_t modifiedNanoseconds = 0;
        bool operator==(const FileState&) const = default;
    };
    static std::optional<FileState> stateOf(const QString& path);

    QString path_;
    std::optional<FileState> stateBefore_;
    std::optional<ProjectFile> read_;
    std::thread thread_;
};
