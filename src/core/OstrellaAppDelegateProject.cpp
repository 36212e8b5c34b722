#include "core/ApplicationLifecycle.h"
#include "core/OstrellaAppDelegate.h"

// The application's life forwards to its component.

bool OstrellaAppDelegate::didFinishLaunchingWithOptions(const QUrl& launchUrl)
{
    return lifecycle_->didFinishLaunching(launchUrl);
}
void OstrellaAppDelegate::applicationDidBecomeActive()
{
    lifecycle_->didBecomeActive();
}
