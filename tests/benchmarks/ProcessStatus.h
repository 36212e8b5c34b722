#pragma once

// What the kernel tells of a process under /proc: resident memory, its peak, and CPU time.
// `process` is a process id, or "self" for the benchmark's own process.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <unistd.h>

namespace ProcessStatus {
inline const QString kSelf = QStringLiteral("self");

inline QString of(qint64 pid)
{
    return QString::number(pid);
}

// A line of /proc/<process>/status given in kB (VmRSS:, VmHWM:), in megabytes; nullopt once the
// process is gone.
inline std::optional<double> megabytes(const QString& process, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return std::nullopt;
}

// The peak resident memory (VmHWM) counts afresh from the present resident size.
inline void resetPeak(const QString& process)
{
    QFile clearRefs(QStringLiteral("/proc/%1/clear_refs").arg(process));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// User and system CPU seconds of the process; nullopt once it is gone.
inline std::optional<double> cpuSeconds(const QString& process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which may hold spaces: utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(::sysconf(_SC_CLK_TCK));
}

// Context switches of each thread of the process now alive but `leftOut` (a thread id of the
// process's own that is not measured), voluntary and not, by thread id: how often its threads
// slept or were put aside, which does not depend on the machine's speed or load.
inline std::map<long long, long long> contextSwitches(const QString& process, long long leftOut = -1)
{
    std::map<long long, long long> switches;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(process);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task.toLongLong() == leftOut)
            continue;
        QFile status(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                switches[task.toLongLong()] += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return switches;
}

// The context switches since `before` of the threads alive now (a thread that ended meanwhile
// is not counted).
inline long long contextSwitchesSince(
    const std::map<long long, long long>& before, const QString& process, long long leftOut = -1)
{
    long long switches = 0;
    for (const auto& [thread, count] : contextSwitches(process, leftOut)) {
        const auto then = before.find(thread);
        switches += count - (then == before.end() ? 0 : then->second);
    }
    return switches;
}
} // namespace ProcessStatus
