/*
 * Carries signals to the Qt event loop through a pipe: onSignal() writes a byte, the notifier
 * wakes readPipe(), and that calls the callback. The pipe ends and earlier handlers are file-level
 * variables, because a plain signal handler is given no object. The notifier also marks a finished
 * setup, and the destructor undoes the setup only if it exists.
 */
#include "core/TerminationSignalWatcher.h"

#include "platform/foundation/Log.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr std::array kWatchedSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The pipe's ends, read by the signal handler: plain ints set before the handlers exist.
std::atomic<int> writeEnd{-1};
int readEnd = -1;
std::array<struct sigaction, kWatchedSignals.size()> previousHandlers{};

void onSignal(int signalNumber)
{
    // The handler may interrupt code that is about to look at errno, which write() can change.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a pending request, so a lost byte changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(), &byte, 1);
    errno = savedErrno;
}
} // namespace

TerminationSignalWatcher::TerminationSignalWatcher(std::function<void(int)> received)
    : received_(std::move(received))
{
    if (writeEnd.load() >= 0) {
        Log::warning("A termination signal watcher is already installed");
        return;
    }
    int ends[2];
    // Non-blocking, so that the handler cannot hang on a full pipe and readPipe() stops at an
    // empty one.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        Log::warning("Cannot watch termination signals: %s", strerror(errno));
        return;
    }
    readEnd = ends[0];
    // Set before the handlers are installed, so a signal that arrives at once finds the pipe.
    writeEnd.store(ends[1]);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kWatchedSignals.size(); ++i)
        ::sigaction(kWatchedSignals[i], &action, &previousHandlers[i]);

    notifier_ = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignalWatcher::readPipe);
}

TerminationSignalWatcher::~TerminationSignalWatcher()
{
    if (!notifier_)
        return;
    notifier_.reset();
    restoreHandlers();
}

void TerminationSignalWatcher::restoreHandlers()
{
    // The handlers go back before the pipe closes, so onSignal() is no longer installed when its
    // descriptor goes.
    for (size_t i = 0; i < kWatchedSignals.size(); ++i)
        ::sigaction(kWatchedSignals[i], &previousHandlers[i], nullptr);
    ::close(writeEnd.exchange(-1));
    ::close(readEnd);
    readEnd = -1;
}

void TerminationSignalWatcher::readPipe()
{
    unsigned char byte = 0;
    while (::read(readEnd, &byte, 1) == 1) {
        Log::info("Received signal %d, quitting", int(byte));
        if (received_)
            received_(int(byte));
    }
}
