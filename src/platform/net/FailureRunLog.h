#pragma once

#include <atomic>
#include <string>
#include <system_error>

// Logs the failures of one repeated socket operation once per run: the first failure after a
// success names its cause, the rest of the run stays quiet, so a dead network cannot flood the
// log at the frame rate. Safe to use from several threads.
class FailureRunLog {
public:
    // `operation` names what fails, as in "sACN send".
    explicit FailureRunLog(std::string operation);

    void failed(const std::error_code& error);
    void succeeded() { failing_ = false; }

private:
    const std::string operation_;
    std::atomic<bool> failing_ = false;
};
