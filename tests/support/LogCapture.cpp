/*
 * Puts a Qt message handler in front of the current one: each line is appended to a list under a
 * mutex, then passed on. The list and the replaced handler are shared by the whole process, so a
 * second capture would make the handler its own predecessor.
 */
#include "LogCapture.h"

#include <QMutex>
#include <QtGlobal>

#include <algorithm>

namespace {
QMutex mutex;
QStringList captured;
QtMessageHandler previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& line)
{
    {
        // Released before forwarding, since QMutex is not recursive and the previous handler might
        // call lines().
        QMutexLocker lock(&mutex);
        captured << line;
    }
    if (previous)
        previous(type, context, line);
}
} // namespace

LogCapture::LogCapture()
{
    clear();
    previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
    previous = nullptr;
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&mutex);
    return captured;
}

bool LogCapture::contains(const QString& text) const
{
    const QStringList all = lines();
    return std::any_of(all.begin(), all.end(), [&](const QString& line) { return line.contains(text); });
}

void LogCapture::clear()
{
    QMutexLocker lock(&mutex);
    captured.clear();
}
