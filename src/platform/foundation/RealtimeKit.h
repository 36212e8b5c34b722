#pragma once

#include <QString>

#include <sys/types.h>

// The desktop's real-time service on the system bus (org.freedesktop.RealtimeKit1), through
// which a process that may not raise its own threads asks for real-time scheduling, as audio
// servers do.
class RealtimeKit {
public:
    // Asks for real-time scheduling of the thread `tid` of this process at `priority`, within
    // the service's limits: the priority is lowered to its maximum, and the process's
    // RLIMIT_RTTIME is bounded by its maximum as the service requires (a thread that then runs
    // that long without sleeping is stopped by the kernel). Empty on success, else why not.
    static QString makeThreadRealtime(pid_t tid, int priority);
};
