#pragma once

#include <chrono>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

// Keeps every core busy while it lives: one spinning process per core, at normal priority, so
// the load's CPU time is not the measured process's. The spinners are programs of their own
// (OSTRELLA_CPU_SPINNER), not forks: a fork would share the measured process's pages, and
// each page it then writes would cost it a copy. Each spinner ends by itself after `limit`
// even if this object never goes away.
class CpuLoad {
public:
    explicit CpuLoad(std::chrono::seconds limit)
    {
        std::string program = OSTRELLA_CPU_SPINNER;
        std::string seconds = std::to_string(limit.count());
        char* arguments[] = {program.data(), seconds.data(), nullptr};
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned core = 0; core < cores; ++core) {
            pid_t child = 0;
            if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0)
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
    std::vector<pid_t> children_;
};
