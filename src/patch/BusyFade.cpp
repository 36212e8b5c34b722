/*
 * Chains two animations around a piece of work: run fades the overlay in, calls the work from the
 * completion and then starts fadeOut, whose own completion hides the view.
 */
#include "patch/BusyFade.h"

#include "platform/uikit/Animation.h"
#include "widgets/BusyLoadingView.h"

#include <QPointer>

BusyLoadingView* BusyFade::create(View* parent)
{
    auto* busy = new BusyLoadingView(kFrame, parent);
    busy->setAlpha(0.0);
    busy->hide();
    return busy;
}

void BusyFade::run(BusyLoadingView* busy, const QString& message, std::function<void()> work)
{
    busy->activityView()->startAnimating();
    busy->setMessageString(message);
    busy->show();
    busy->raise();
    // The view may be destroyed during the fade; the QPointer is then null and the work is not run
    // at all.
    Animation(kFadeInSeconds).alpha(busy, 1.0).commit([busy = QPointer<BusyLoadingView>(busy), work = std::move(work)] {
        if (!busy)
            return;
        work();
        fadeOut(busy);
    });
}

void BusyFade::fadeOut(BusyLoadingView* busy)
{
    if (!busy)
        return;
    Animation(kFadeOutSeconds).alpha(busy, 0.0).commit([busy = QPointer<BusyLoadingView>(busy)] {
        if (!busy)
            return;
        busy->activityView()->stopAnimating();
        busy->hide();
    });
}
