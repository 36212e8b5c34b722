/*
 * Turns a stream of failures into one warning per run.
 */
#include "platform/net/FailureRunLog.h"

#include "platform/foundation/Log.h"

FailureRunLog::FailureRunLog(std::string operation)
    : operation_(std::move(operation))
{
}

void FailureRunLog::failed(const std::error_code& error)
{
    // exchange() returns the old value, so of several threads failing together one logs.
    if (!failing_.exchange(true))
        Log::warning("%s failed: %s", operation_.c_str(), error.message().c_str());
}
