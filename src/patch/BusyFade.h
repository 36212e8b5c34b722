#pragma once

#include <QRect>
#include <QString>

#include <functional>

class BusyLoadingView;
class View;

// The fixture screens' busy overlay: it fades in with its message and spinner, the work runs
// once it is fully up (so it is on screen while the work holds the main thread), and then it
// fades out and its spinner stops. Hidden while faded out, so it never takes a touch.
class BusyFade {
public:
    static constexpr QRect kFrame{112, 122, 96, 96};
    static constexpr double kFadeInSeconds = 0.15;
    static constexpr double kFadeOutSeconds = 0.25;

    static BusyLoadingView* create(View* parent);
    static void run(BusyLoadingView* busy, const QString& message, std::function<void()> work);
    static void fadeOut(BusyLoadingView* busy);
};
