#include "platform/midi/MIDISetupChangeAnnouncer.h"

#include "platform/foundation/MainThread.h"

void MIDISetupChangeAnnouncer::setHandler(std::function<void()> handler)
{
    std::lock_guard lock(mutex_);
    handler_ = handler ? std::make_shared<std::function<void()>>(std::move(handler)) : nullptr;
}

void MIDISetupChangeAnnouncer::announce()
{
    std::weak_ptr<std::function<void()>> handler;
    {
        std::lock_guard lock(mutex_);
        if (!handler_)
            return;
        handler = handler_;
    }
    MainThread::perform(
        [handler] {
            if (const auto current = handler.lock())
                (*current)();
        },
        false);
}
