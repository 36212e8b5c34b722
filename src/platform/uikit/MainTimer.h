#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class ManualClock;

// A one-shot or repeating timer on the main thread. It runs on the event loop, or on the
// active ManualClock when one was installed before start().
class MainTimer : public QObject {
public:
    explicit MainTimer(QObject* parent = nullptr);
    ~MainTimer() override;

    void start(double intervalSeconds, bool repeats, std::function<void()> fire);
    void stop();
    bool isActive() const { return active_; }

private:
    friend class ManualClock;
    double dueTime() const { return dueTime_; }
    void fireFromClock();
    void clockGone();
    void fire();

    QTimer timer_;
    ManualClock* clock_ = nullptr;
    std::function<void()> fire_;
    double interval_ = 0.0;
    double dueTime_ = 0.0;
    bool repeats_ = false;
    bool active_ = false;
};
