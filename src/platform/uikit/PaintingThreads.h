#pragma once

#include <chrono>

// Qt scales and converts large images in pieces on its global thread pool and waits for every
// piece; a piece whose thread the system refused is never run, and the window waits for ever.
// The pool's threads are therefore started at launch and kept for the life of the process:
// with all of them there, the pool hands work to an idle one or queues it, and never asks the
// system for another thread, however many outside clients have taken since.
class PaintingThreads {
public:
    static constexpr std::chrono::seconds kStartWait{5};

    // Main thread, at launch. False, logged, when not all of them started.
    static bool startUpFront();
};
