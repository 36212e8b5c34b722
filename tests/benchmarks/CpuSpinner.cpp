// Keeps one core busy for the given number of seconds (default 1): the load CpuLoad starts,
// a program of its own so that it shares no memory with the process being measured.
#include <chrono>
#include <cstdlib>

int main(int argc, char** argv)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(argc > 1 ? std::atoi(argv[1]) : 1);
    volatile unsigned long spins = 0;
    while (std::chrono::steady_clock::now() < end)
        spins = spins + 1;
    return 0;
}
