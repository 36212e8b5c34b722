#pragma once

#include "platform/foundation/CrossThreadValue.h"

#include <functional>
#include <memory>

// The setup-change handler of a MIDI driver: announce() queues a call of it to the main
// thread from any thread. A handler replaced or cleared before the queued call runs is not
// called, so a manager that goes away is never called late.
class MIDISetupChangeAnnouncer {
public:
    void setHandler(std::function<void()> handler);
    void announce();

private:
    CrossThreadValue<std::shared_ptr<std::function<void()>>> handler_;
};
