#pragma once

#include "platform/foundation/Clock.h"

#include <QString>

#include <cstdint>
#include <mutex>

// Lets at most one line of a kind into the log per interval, so that a flood of bad input
// cannot flood the log. The lines held back are counted and reported with the next line that
// goes out, or by flush() once the interval is over. Any thread.
class LogThrottle {
public:
    explicit LogThrottle(Clock& clock = Clock::steady(), Clock::Duration interval = std::chrono::seconds(1));

    void warning(const QString& line);
    // Reports the lines held back when the interval since the last line is over.
    void flush();
    uint64_t heldBack() const;

private:
    void writeHeldBack();

    Clock& clock_;
    const Clock::Duration interval_;
    mutable std::mutex mutex_;
    bool anyWritten_ = false;
    Clock::TimePoint lastWritten_{};
    uint64_t heldBack_ = 0;
    QString lastHeldBack_;
};
