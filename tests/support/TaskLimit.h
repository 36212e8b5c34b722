#pragma once

// A pids cgroup of its own for a child process, capped at the tasks the child has when placed
// in it: the child can start no further thread, as under a service's TasksMax. Needs root and a
// pids controller (cgroup v1's pids hierarchy, or v2 with pids enabled below the root); make()
// says why not otherwise, so a test can skip.
#include <QDir>
#include <QFile>
#include <QString>

#include <optional>
#include <unistd.h>

class TaskLimit {
public:
    static std::optional<TaskLimit> make(QString* whyNot)
    {
        const QString name = QStringLiteral("ostrella-test-%1").arg(::getpid());
        if (QDir("/sys/fs/cgroup/pids").exists())
            return made("/sys/fs/cgroup/pids/" + name, whyNot);
        QFile controllers("/sys/fs/cgroup/cgroup.controllers");
        if (!controllers.open(QIODevice::ReadOnly) || !controllers.readAll().contains("pids")) {
            *whyNot = "no pids cgroup controller on this system";
            return std::nullopt;
        }
        write("/sys/fs/cgroup/cgroup.subtree_control", "+pids");
        return made("/sys/fs/cgroup/" + name, whyNot);
    }

    TaskLimit(TaskLimit&& other) noexcept
        : path_(std::move(other.path_))
    {
        other.path_.clear();
    }
    TaskLimit(const TaskLimit&) = delete;
    TaskLimit& operator=(const TaskLimit&) = delete;
    // Called once the child has ended: an empty group is removed.
    ~TaskLimit()
    {
        if (!path_.isEmpty())
            QDir().rmdir(path_);
    }

    // Moves `pid` into the group and caps it at the tasks it has now.
    bool confine(qint64 pid)
    {
        if (!write(path_ + "/cgroup.procs", QByteArray::number(pid)))
            return false;
        QFile current(path_ + "/pids.current");
        if (!current.open(QIODevice::ReadOnly))
            return false;
        return write(path_ + "/pids.max", current.readAll().trimmed());
    }

private:
    explicit TaskLimit(QString path)
        : path_(std::move(path))
    {
    }

    static std::optional<TaskLimit> made(const QString& path, QString* whyNot)
    {
        if (!QDir().mkpath(path) || !QFile::exists(path + "/pids.max")) {
            *whyNot = "cannot make a pids cgroup at " + path + " (not root, or the controller is not enabled)";
            QDir().rmdir(path);
            return std::nullopt;
        }
        return TaskLimit(path);
    }

    static bool write(const QString& path, const QByteArray& value)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(value) == value.size();
    }

    QString path_;
};
