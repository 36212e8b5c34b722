#include "platform/foundation/Timer.h"

#include <QThread>

#include <limits>
#include <mutex>
#include <set>

namespace {
// The smallest interval, as on the platform: a timer of zero or less still yields.
constexpr double kMinimumSeconds = 0.0001;

// Scheduled timers are owned here until invalidated, as a run loop owns its timers.
std::mutex& registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::set<std::shared_ptr<Timer>>& registry()
{
    static std::set<std::shared_ptr<Timer>> timers;
    return timers;
}
} // namespace

std::shared_ptr<Timer> Timer::scheduledTimer(double seconds, bool repeats, Callback callback, Precision precision)
{
    auto timer = std::make_shared<Timer>(Token{}, seconds, repeats, std::move(callback), precision);
    {
        std::lock_guard lock(registryMutex());
        registry().insert(timer);
    }
    timer->start();
    return timer;
}

std::shared_ptr<Timer> Timer::scheduledTimer(
    double seconds, bool repeats, std::function<void()> callback, Precision precision)
{
    return scheduledTimer(
        seconds, repeats, Callback([callback = std::move(callback)](Timer&) { callback(); }), precision);
}

Timer::Timer(Token, double seconds, bool repeats, Callback callback, Precision precision)
    : seconds_(seconds)
    , interval_(secondsToDuration(std::max(seconds, kMinimumSeconds)))
    , repeats_(repeats)
    , callback_(std::move(callback))
    , precision_(precision)
{
}

Timer::~Timer()
{
    // Only timers still scheduled when the program ends get here with their QTimer;
    // invalidate() hands it to its own thread otherwise.
    if (valid_ && qtimer_) {
        if (QThread::currentThread() == qtimer_->thread())
            delete qtimer_;
        else
            qtimer_->deleteLater();
    }
}

void Timer::start()
{
    qtimer_ = new QTimer;
    qtimer_->setSingleShot(true);
    qtimer_->setTimerType(precision_ == Precision::Precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    std::weak_ptr<Timer> weak = weak_from_this();
    QObject::connect(qtimer_, &QTimer::timeout, qtimer_, [weak] {
        if (auto timer = weak.lock())
            timer->fired();
    });
    nextFire_ = Clock::steady().now() + interval_;
    armFor(nextFire_);
}

void Timer::armFor(Clock::TimePoint deadline)
{
    using namespace std::chrono;
    const auto remaining = deadline - Clock::steady().now();
    // Rounded up so that a tick never comes before its deadline.
    const auto milliseconds = std::max<milliseconds::rep>(0, ceil<std::chrono::milliseconds>(remaining).count());
    qtimer_->start(int(std::min<milliseconds::rep>(milliseconds, std::numeric_limits<int>::max())));
}

void Timer::fired()
{
    if (!valid_)
        return;
    auto keepAlive = shared_from_this();
    callback_(*this);
    if (!repeats_) {
        invalidate();
        return;
    }
    if (!valid_)
        return;
    const auto now = Clock::steady().now();
    nextFire_ += interval_;
    if (nextFire_ <= now)
        nextFire_ += interval_ * ((now - nextFire_) / interval_ + 1);
    armFor(nextFire_);
}

void Timer::invalidate()
{
    if (!valid_.exchange(false))
        return;
    if (QThread::currentThread() == qtimer_->thread())
        qtimer_->stop();
    qtimer_->deleteLater(); // a tick already queued finds the timer invalid
    std::shared_ptr<Timer> released;
    {
        std::lock_guard lock(registryMutex());
        auto entry = registry().find(shared_from_this());
        if (entry != registry().end()) {
            released = *entry;
            registry().erase(entry);
        }
    }
}
