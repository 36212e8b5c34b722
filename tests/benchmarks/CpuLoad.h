#pragma once

#include <chrono>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Keeps every core busy while it lives: one spinning child process per core, at normal
// priority, so the load's CPU time is not the measured process's. Each child ends by itself
// after `limit` even if this object never goes away.
class CpuLoad {
public:
    explicit CpuLoad(std::chrono::seconds limit)
    {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned core = 0; core < cores; ++core) {
            const pid_t child = ::fork();
            if (child == 0)
                spinFor(limit);
            if (child > 0)
                children_.push_back(child);
        }
    }
    ~CpuLoad()
    {
        for (pid_t child : children_)
            ::kill(child, SIGKILL);
        for (pid_t child : children_)
            ::waitpid(child, nullptr, 0);
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

private:
    [[noreturn]] static void spinFor(std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        volatile unsigned long spins = 0;
        while (std::chrono::steady_clock::now() < end)
            spins = spins + 1;
        ::_exit(0);
    }

    std::vector<pid_t> children_;
};
