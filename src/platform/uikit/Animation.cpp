/*
 * Collects changes to views and plays them together over one duration. frame(), alpha() and
 * value() only queue work; commit() records the starting values, then applies the end state at
 * once or gives a copy of the tweens to a Run, which steps them on a timer. The Animation itself
 * may therefore go as soon as commit() returns.
 */
#include "platform/uikit/Animation.h"

#include "platform/uikit/MainTimer.h"
#include "platform/uikit/ScreenTime.h"
#include "platform/uikit/View.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>

namespace {
bool zeroDurations = false;
constexpr double kFrameInterval = 1.0 / 60.0;

// Slow at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
double easeInOut(double t)
{
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

int mix(int from, int to, double progress)
{
    return static_cast<int>(std::lround(from + (to - from) * progress));
}

// One committed block in flight; it deletes itself when it has arrived. Until then the
// application holds it, so a block still running when the application ends goes with it.
class Run : public QObject {
public:
    Run(double duration, std::function<void(double)> step, std::function<void()> completion)
        : duration_(duration)
        , start_(ScreenTime::now())
        , step_(std::move(step))
        , completion_(std::move(completion))
    {
    }
    void begin(std::unique_ptr<Run> self)
    {
        // Ownership passes from the unique_ptr to the application object, which deletes its
        // children when it is destroyed.
        setParent(QCoreApplication::instance());
        static_cast<void>(self.release());
        timer_.start(kFrameInterval, true, [this] { tick(); });
    }

private:
    void tick()
    {
        // Progress follows the clock, not a count of ticks, so a late tick skips ahead instead of
        // prolonging the run. With a duration of 0.3, a tick at 0.15 gives 0.5 and one at 0.32 is
        // capped at 1.0, so the last step lands on the target. commit() keeps durations of zero or
        // less away from this division.
        const double t = std::min(1.0, (ScreenTime::now() - start_) / duration_);
        step_(easeInOut(t));
        if (t < 1.0)
            return;
        timer_.stop();
        auto completion = std::move(completion_);
        // Once detached, this run is out of reach of a stopAll() called by the completion, which
        // would otherwise delete it a second time; self deletes it when tick() ends.
        setParent(nullptr);
        const std::unique_ptr<Run> self(this);
        if (completion)
            completion();
    }

    double duration_;
    double start_;
    std::function<void(double)> step_;
    std::function<void()> completion_;
    MainTimer timer_;
};
} // namespace

Animation::Animation(double durationSeconds)
    : duration_(durationSeconds)
{
}

Animation& Animation::frame(QWidget* view, const QRect& target)
{
    // Both lambdas share this value, which is filled in at commit(), so a view moved after
    // queueing still starts from where it then is.
    auto from = std::make_shared<QRect>();
    QPointer<QWidget> guarded(view);
    starts_.push_back([guarded, from] {
        if (guarded)
            *from = guarded->geometry();
    });
    tweens_.push_back({view, [guarded, from, target](double p) {
                           View::setFrameOf(guarded,
                               QRect(mix(from->x(), target.x(), p), mix(from->y(), target.y(), p),
                                   mix(from->width(), target.width(), p), mix(from->height(), target.height(), p)));
                       }});
    return *this;
}

Animation& Animation::alpha(View* view, double target)
{
    auto from = std::make_shared<double>(1.0);
    QPointer<View> guarded(view);
    starts_.push_back([guarded, from, target] {
        if (!guarded)
            return;
        *from = guarded->alpha();
        guarded->beginAlphaAnimation(target);
    });
    tweens_.push_back(
        {view, [guarded, from, target](double p) { guarded->showAlphaStep(*from + (target - *from) * p); }});
    return *this;
}

// The caller gives the start value, so commit() has none to record. With a null guard apply is not
// called at all.
Animation& Animation::value(QObject* guard, double from, double to, std::function<void(double)> apply)
{
    tweens_.push_back({guard, [from, to, apply = std::move(apply)](double p) { apply(from + (to - from) * p); }});
    return *this;
}

void Animation::commit(std::function<void()> completion)
{
    // Every start is recorded before the first step moves anything, so one tween cannot alter
    // another's starting value.
    for (auto& start : starts_)
        start();
    auto step = [tweens = tweens_](double progress) {
        for (const Tween& tween : tweens) {
            if (tween.guard)
                tween.apply(progress);
        }
    };
    // Here the completion runs before commit() returns; in a timed run it comes from a later tick.
    if (zeroDurations || duration_ <= 0.0) {
        step(1.0);
        if (completion)
            completion();
        return;
    }
    auto run = std::make_unique<Run>(duration_, step, std::move(completion));
    Run* raw = run.get();
    raw->begin(std::move(run));
}

void Animation::stopAll()
{
    // A copy of the list, because each deletion removes the child from the application's own.
    // Children of other types cast to null, and deleting null does nothing. Stopped runs leave
    // their views at the last step and do not call their completions.
    const QObjectList running = QCoreApplication::instance()->children();
    for (QObject* child : running)
        delete dynamic_cast<Run*>(child);
}

void Animation::setDurationsZero(bool zero)
{
    // Read only in commit(), so runs already in flight keep their duration.
    zeroDurations = zero;
}

bool Animation::durationsZero()
{
    return zeroDurations;
}
