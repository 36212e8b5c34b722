#pragma once

#include <QString>

#include <optional>

// The one console that may use a data home. The lock is an advisory lock on a file in the home
// that also holds the holder's PID: the kernel drops it when the holder ends, however it ends,
// so a lock left by a console that crashed is simply taken over.
class DataHomeLock {
public:
    static constexpr char kLockFileName[] = "Ostrella.lock";

    // Locks the home; nothing when another process holds it (or the file cannot be opened),
    // with the reason in *refusal. A home that cannot be written is locked through the lock
    // file it already holds, with a warning.
    static std::optional<DataHomeLock> acquire(const QString& home, QString* refusal);

    DataHomeLock(DataHomeLock&& other) noexcept;
    DataHomeLock& operator=(DataHomeLock&& other) = delete;
    DataHomeLock(const DataHomeLock&) = delete;
    DataHomeLock& operator=(const DataHomeLock&) = delete;
    ~DataHomeLock();

private:
    explicit DataHomeLock(int descriptor);

    int descriptor_;
};
