#pragma once

// Output threads hold their deadlines better under load at a real-time priority. The lowest
// SCHED_FIFO priority is enough to be served before every ordinary thread, and leaves the
// rest of the system's real-time work first.
class RealtimeScheduling {
public:
    // Moves the calling thread to SCHED_FIFO at the lowest priority, where the process may;
    // otherwise it stays at its priority with the least timer slack, and the first refusal is
    // logged (once per process).
    // Returns whether the thread now runs at the real-time priority.
    static bool raiseCurrentThread();
};
