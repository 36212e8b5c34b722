/*
 * Writes a warning or counts it, depending on the time since the last line written, with the mutex
 * guarding the count and the newest held-back text.
 */
#include "platform/foundation/LogThrottle.h"

#include "platform/foundation/Log.h"

LogThrottle::LogThrottle(Clock& clock, Clock::Duration interval)
    : clock_(clock)
    , interval_(interval)
{
}

void LogThrottle::warning(const QString& line)
{
    std::lock_guard lock(mutex_);
    const Clock::TimePoint now = clock_.now();
    // With a one-second interval, lines at 0, 0.3, 0.6 and 1.0 s give the first line, two held
    // back, then the report of 2 followed by the fourth.
    if (anyWritten_ && now - lastWritten_ < interval_) {
        ++heldBack_;
        lastHeldBack_ = line;
        return;
    }
    writeHeldBack();
    Log::warning(line);
    anyWritten_ = true;
    lastWritten_ = now;
}

void LogThrottle::flush()
{
    std::lock_guard lock(mutex_);
    if (heldBack_ > 0 && clock_.now() - lastWritten_ >= interval_) {
        writeHeldBack();
        lastWritten_ = clock_.now();
    }
}

uint64_t LogThrottle::heldBack() const
{
    std::lock_guard lock(mutex_);
    return heldBack_;
}

// The caller holds mutex_, which is not recursive.
void LogThrottle::writeHeldBack()
{
    if (heldBack_ == 0)
        return;
    Log::warning(QStringLiteral("%1 more like this held back; the last: %2").arg(heldBack_).arg(lastHeldBack_));
    heldBack_ = 0;
}
