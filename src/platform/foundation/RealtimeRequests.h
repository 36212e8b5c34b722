#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <sys/types.h>
#include <thread>

// The requests for real-time scheduling that this process sends to RealtimeKit, a D-Bus round
// trip each. They go out from a thread of their own, so that a starting output thread runs at
// once at normal priority and is raised when the grant comes. The service allows a user only a
// few requests in a while, so output and playback threads are long-lived and ask once each;
// once the service is found absent or refuses, no thread asks again.
class RealtimeRequests {
public:
    // Asks for the thread `tid` at `priority`; empty on a grant, else why not.
    using Ask = std::function<QString(pid_t tid, int priority)>;
    // Each answer, on the requests' thread: empty on a grant, else why not.
    using Answered = std::function<void(const QString& refusal)>;

    RealtimeRequests(Ask ask, Answered answered);
    ~RealtimeRequests();
    RealtimeRequests(const RealtimeRequests&) = delete;
    RealtimeRequests& operator=(const RealtimeRequests&) = delete;

    // Queues a request for the calling thread; false, and none queued, once an answer refused
    // or when the requests' thread cannot start.
    // A thread that ends before its request went out is left out; one that ends while its
    // request is out waits for the answer, so that its id is never granted to a later thread.
    bool requestForCurrentThread(int priority);

private:
    struct Request {
        pid_t tid;
        int priority;
    };
    // Takes the calling thread's request back as it ends.
    struct ThreadEnd {
        RealtimeRequests* requests = nullptr;
        ~ThreadEnd();
    };

    void run();
    void forget(pid_t tid);

    const Ask ask_;
    const Answered answered_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Request> pending_;
    pid_t asking_ = 0; // the thread whose request is out
    bool refused_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
