#include "core/OstrellaAppDelegate.h"

#include "core/ApplicationLifecycle.h"
#include "show/FirstRunInstaller.h"
#include "core/ProjectStore.h"

// Project files, first-run installs, the application's life and the clipboard forward to
// their components.

namespace {
QString pathOf(const Notification& notification)
{
    const QString* path = notification.objectAs<QString>();
    return path ? *path : QString();
}
} // namespace

void OstrellaAppDelegate::loadItemsFromFile(const Notification& notification)
{
    projects_->loadItemsFromFile(pathOf(notification));
}

void OstrellaAppDelegate::saveItemsToFile(const Notification& notification)
{
    projects_->saveItemsToFile(pathOf(notification));
}

void OstrellaAppDelegate::autosave() { projects_->autosave(); }
void OstrellaAppDelegate::loadAutosave() { lifecycle_->loadAutosave(); }
void OstrellaAppDelegate::copyExampleProjects() { FirstRunInstaller::copyExampleProjects(); }
void OstrellaAppDelegate::copyFactoryFixtures() { FirstRunInstaller::copyFactoryFixtures(); }

bool OstrellaAppDelegate::didFinishLaunchingWithOptions(const QUrl& launchUrl)
{
    return lifecycle_->didFinishLaunching(launchUrl);
}
void OstrellaAppDelegate::applicationDidBecomeActive() { lifecycle_->didBecomeActive(); }
void OstrellaAppDelegate::applicationWillResignActive() { lifecycle_->willResignActive(); }
void OstrellaAppDelegate::applicationDidEnterBackground() { lifecycle_->didEnterBackground(); }
void OstrellaAppDelegate::applicationWillEnterForeground() { lifecycle_->willEnterForeground(); }
void OstrellaAppDelegate::applicationWillTerminate() { lifecycle_->willTerminate(); }

void OstrellaAppDelegate::addNewCuesFromPastedStack(const Notification& notification)
{
    const StackPtr* stack = notification.objectAs<StackPtr>();
    clipboard_->addNewCuesFromPastedStack(stack ? *stack : nullptr);
}

void OstrellaAppDelegate::addNewCueFromPastedCue(const Notification& notification)
{
    const auto* item = notification.objectAs<std::shared_ptr<QTXOstrellaCueStackItem>>();
    clipboard_->addNewCueFromPastedCue(item ? *item : nullptr);
}
