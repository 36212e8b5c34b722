/*
 * Takes an exclusive lock on a file in the data home and holds it for as long as the returned
 * object keeps the descriptor open. The PID in the file only serves the refusal message; the lock
 * alone decides who may run. It is written after the lock is won, so a console that is refused
 * leaves the holder's record alone.
 */
#include "platform/foundation/DataHomeLock.h"

#include "platform/foundation/Folders.h"
#include "platform/foundation/Log.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr int kPidTextSize = 32;

QString holderOf(int descriptor)
{
    char text[kPidTextSize] = {};
    // Reads one byte less than the buffer holds; an empty file or a failed read ends as "unknown".
    const ssize_t length = ::pread(descriptor, text, sizeof(text) - 1, 0);
    const QString pid = QString::fromLatin1(text, length > 0 ? int(length) : 0).trimmed();
    return pid.isEmpty() ? QStringLiteral("unknown") : pid;
}

void recordHolder(int descriptor)
{
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Emptied first, since a shorter PID would leave old digits behind: "99" written over "12345"
    // would read "99", then "45" on a second line.
    if (::ftruncate(descriptor, 0) != 0 || ::pwrite(descriptor, pid.constData(), size_t(pid.size()), 0) != pid.size())
        Log::warning("The data home lock cannot record this console's PID: %s", std::strerror(errno));
}

// A home that cannot be written (a file system remounted read-only, say) still holds the lock
// file of an earlier run, and a lock needs no writing: the console starts on it, with what it
// can read, rather than not at all.
int openLockFile(const QString& path, bool* readOnly)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_CLOEXEC a program started by the console would inherit the descriptor and could
    // keep the lock after the console ends.
    const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    *readOnly = descriptor < 0 && (errno == EROFS || errno == EACCES);
    if (!*readOnly)
        return descriptor;
    const int openError = errno;
    const int readable = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    // The second open has overwritten errno; the first error is the one acquire reports.
    if (readable < 0)
        errno = openError;
    return readable;
}
} // namespace

std::optional<DataHomeLock> DataHomeLock::acquire(const QString& home, QString* refusal)
{
    Folders::ensureFolder(home);
    const QString path = QDir(home).filePath(kLockFileName);
    bool readOnly = false;
    const int descriptor = openLockFile(path, &readOnly);
    if (descriptor < 0) {
        *refusal = QStringLiteral("the lock file \"%1\" cannot be opened: %2")
                       .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    // LOCK_NB makes this fail at once instead of waiting for the holder to end.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        *refusal = QStringLiteral("another Ostrella (process %1) is running on the data home \"%2\"")
                       .arg(holderOf(descriptor), home);
        ::close(descriptor);
        return std::nullopt;
    }
    if (readOnly)
        Log::warning(QStringLiteral("The lock file \"%1\" can only be read: the data home may be read-only, and what "
                                    "the console changes may not be kept")
                         .arg(path));
    else
        recordHolder(descriptor);
    return DataHomeLock(descriptor);
}

DataHomeLock::DataHomeLock(int descriptor)
    : descriptor_(descriptor)
{
}

// The source is left with -1, so its destructor does not close the descriptor and drop the lock.
DataHomeLock::DataHomeLock(DataHomeLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
{
}

DataHomeLock::~DataHomeLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}
