/*
 * Answers a time query from the active manual clock when there is one, and otherwise from the
 * steady clock, converted to seconds.
 */
#include "platform/uikit/ScreenTime.h"

#include "platform/foundation/Clock.h"
#include "platform/uikit/ManualScreenTime.h"

#include <chrono>

double ScreenTime::now()
{
    const ManualScreenTime* manual = ManualScreenTime::active();
    if (manual)
        return manual->now();
    return std::chrono::duration<double>(Clock::steady().now().time_since_epoch()).count();
}

unsigned ScreenTime::clockId()
{
    return ManualScreenTime::installations();
}
