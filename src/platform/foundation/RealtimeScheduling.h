#pragma once

// Output threads hold their deadlines better under load at a real-time priority. The lowest
// SCHED_FIFO priority is enough to be served before every ordinary thread, and leaves the
// rest of the system's real-time work first.
class RealtimeScheduling {
public:
    // How the output threads run: not yet asked, at real-time priority set by the process
    // itself or granted by RealtimeKit, or at normal priority.
    enum class Way { NotAsked, ByItself, ByRealtimeKit, Without };

    // Moves the calling thread to SCHED_FIFO at the lowest priority, where the process may;
    // else it runs on with the least timer slack while RealtimeKit is asked for it from another
    // thread, unless the service was found absent or refused before. The first answer is logged,
    // once per process. Returns whether the thread runs at a real-time priority already.
    static bool raiseCurrentThread();
    // The way of the last thread that asked and was answered.
    static Way way();
};
