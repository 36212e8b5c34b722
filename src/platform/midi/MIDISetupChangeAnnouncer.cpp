/*
 * Passes a driver's setup change on to the main thread.
 */
#include "platform/midi/MIDISetupChangeAnnouncer.h"

#include "platform/foundation/MainThread.h"

void MIDISetupChangeAnnouncer::setHandler(std::function<void()> handler)
{
    handler_.set(handler ? std::make_shared<std::function<void()>>(std::move(handler)) : nullptr);
}

void MIDISetupChangeAnnouncer::announce()
{
    // The queued call holds only a weak pointer, so after the handler is replaced lock() gives
    // null and nothing is called.
    const std::weak_ptr<std::function<void()>> handler = handler_.get();
    if (handler.expired())
        return;
    MainThread::perform(
        [handler] {
            if (const auto current = handler.lock())
                (*current)();
        },
        false);
}
