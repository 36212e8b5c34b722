/*
 * Creates a thread and turns the std::system_error of a refused start into a warning and an empty
 * thread, so callers must check joinable() before joining.
 */
#include "platform/foundation/ThreadStart.h"

#include "platform/foundation/Log.h"

#include <cerrno>
#include <system_error>

std::thread ThreadStart::start(const char* purpose, std::function<void()> body)
{
    try {
        // Throws inside the try block, so a test's refusal takes the same path as a real one.
        if (refusals_ > 0)
            throw std::system_error(EAGAIN, std::generic_category(), "refused for a test");
        return std::thread(std::move(body));
    } catch (const std::system_error& error) {
        Log::warning("Could not start the %s thread (%s); going on without it", purpose, error.what());
        return std::thread();
    }
}
