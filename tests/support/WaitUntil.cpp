/*
 * Polls a condition between rounds of Qt events until it holds or time runs out.
 */
#include "WaitUntil.h"

#include <QCoreApplication>

#include <thread>

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Looked at before the deadline, so a condition already true succeeds even with zero patience.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
