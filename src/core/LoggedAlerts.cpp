/*
 * Writes an alert to the log and queues its answer, then returns without waiting for it.
 */
#include "core/LoggedAlerts.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"

namespace {
constexpr int kCancelButtonIndex = 0;
}

void LoggedAlerts::present(Alert alert)
{
    // Without a cancel title the first other button is named, and value(0) gives an empty text
    // when there are no buttons at all.
    Log::info(QStringLiteral("Alert \"%1\": %2 (answered \"%3\")")
                  .arg(alert.title, alert.message,
                      alert.cancelButtonTitle.isEmpty() ? alert.otherButtonTitles.value(0) : alert.cancelButtonTitle));
    if (!alert.answered)
        return;
    MainThread::perform([answered = std::move(alert.answered)] { answered(kCancelButtonIndex); }, false);
}

AlertScreen& LoggedAlerts::presenterFor(AlertScreen* registered)
{
    static LoggedAlerts headless;
    return registered ? *registered : headless;
}
