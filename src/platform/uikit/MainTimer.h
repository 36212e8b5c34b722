#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class ManualScreenTime;

// A one-shot or repeating timer on the main thread. It runs on the event loop, or on the
// active ManualScreenTime when one was installed before start().
class MainTimer : public QObject {
public:
    explicit MainTimer(QObject* parent = nullptr);
    ~MainTimer() override;

    void start(double intervalSeconds, bool repeats, std::function<void()> fire);
    void stop();
    bool isActive() const { return active_; }

private:
    friend class ManualScreenTime;
    double dueTime() const { return dueTime_; }
    void fireFromClock();
    void clockGone();
    void fire();

    QTimer timer_;
    ManualScreenTime* clock_ = nullptr;
    std::function<void()> fire_;
    double interval_ = 0.0;
    double dueTime_ = 0.0;
    bool repeats_ = false;
    bool active_ = false;
};
