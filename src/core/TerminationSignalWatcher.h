#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// Turns SIGINT, SIGTERM, SIGHUP and SIGQUIT into a call on the main loop, so that stopping the
// console from a terminal, closing that terminal or stopping it by the system runs the same
// quit sequence as closing its window. The signal
// handler only writes the signal number into a pipe (the one thing it may safely do); the
// main loop reads it and calls back. One watcher at a time; the previous handlers come back
// when it goes away.
class TerminationSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignalWatcher(std::function<void(int signalNumber)> received);
    ~TerminationSignalWatcher() override;

    // False when the pipe or the handlers could not be set up (logged).
    bool isWatching() const { return notifier_ != nullptr; }

private:
    void readPipe();
    void restoreHandlers();

    std::function<void(int)> received_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
