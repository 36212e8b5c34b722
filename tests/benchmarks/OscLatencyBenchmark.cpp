// OSC to the wire: the console itself runs headless on loopback with a show of two dimmers,
// OSC input on, Art-Net and sACN on at 30 frames a second. The benchmark sends fader messages
// for the first dimmer at random moments and times when the new level first leaves as ArtDmx
// and as sACN. It does this once on a quiet console and once while 600 datagrams a second of
// "/tracks/1/bo 1" (the second dimmer's blackout) flood the OSC port, and prints the median
// and the largest delays and the console's CPU use during each run. Aim: medians within a
// frame period (33 ms) on both protocols, also during the flood, and a flood that costs less
// than a quarter of a core.
// Usage: osc_latency_benchmark [messages per run, default 90]. Run it inside a network
// namespace (tests/support/netns-run): the console sends only through loopback
// (OSTRELLA_INTERFACE=lo) and the benchmark binds the Art-Net and sACN ports.
#include "ConsoleHome.h"
#include "IntervalStatistics.h"
#include "ProcessStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <arpa/inet.h>
#include <atomic>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using SteadyTime = std::chrono::steady_clock::time_point;
constexpr uint16_t kOSCPort = 8000;
using ConsoleHome::kArtNetPort;
using ConsoleHome::udpSocket;
constexpr uint16_t kSACNPort = 5568;
constexpr const char* kSACNGroup = "239.255.0.1";
constexpr size_t kSACNFirstSlot = 126;
constexpr size_t kArtNetFirstSlot = 18;
constexpr int kFloodPerSecond = 600;
constexpr uint8_t kHalfLevel = 128;

void prepareHome(const QString& home)
{
    ProjectFile show;
    show.trackItems = {ConsoleHome::dimmer(1), ConsoleHome::dimmer(2)};
    ConsoleHome::prepare(home, show, [](UserDefaults& settings) {
        settings.setBool(SettingsKey::OSCInputEnabled, true);
        settings.setInteger(SettingsKey::OSCInputPort, kOSCPort);
    });
}

int sACNReceiver()
{
    const int fd = udpSocket(kSACNPort);
    ip_mreq group{};
    group.imr_multiaddr.s_addr = inet_addr(kSACNGroup);
    group.imr_interface.s_addr = htonl(INADDR_LOOPBACK);
    ::setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &group, sizeof group);
    return fd;
}

std::vector<uint8_t> oscMessage(const char* address, char tag, uint32_t word)
{
    std::vector<uint8_t> bytes(address, address + std::strlen(address));
    do
        bytes.push_back(0);
    while (bytes.size() % 4);
    for (char c : {',', tag, '\0', '\0'})
        bytes.push_back(uint8_t(c));
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(word >> shift));
    return bytes;
}

// Records when the first slot of each protocol's frames last took each value.
class WireWatch {
public:
    WireWatch()
        : artNet_(udpSocket(kArtNetPort))
        , sACN_(sACNReceiver())
        , thread_([this] { run(); })
    {
    }
    ~WireWatch()
    {
        running_ = false;
        thread_.join();
        ::close(artNet_);
        ::close(sACN_);
    }
    // When the slot first showed a high (or low) level on the protocol after `since`; nothing
    // when it has not yet.
    std::optional<SteadyTime> seen(bool sACN, bool high, SteadyTime since)
    {
        std::lock_guard lock(mutex_);
        for (const auto& [time, value] : sACN ? sACNLevels_ : artNetLevels_) {
            if (time >= since && (value >= kHalfLevel) == high)
                return time;
        }
        return std::nullopt;
    }
    bool anyFrom(bool sACN)
    {
        std::lock_guard lock(mutex_);
        return !(sACN ? sACNLevels_ : artNetLevels_).empty();
    }

private:
    void run()
    {
        pollfd fds[2] = {{artNet_, POLLIN, 0}, {sACN_, POLLIN, 0}};
        uint8_t buffer[1500];
        while (running_) {
            if (::poll(fds, 2, 50) <= 0)
                continue;
            const SteadyTime now = std::chrono::steady_clock::now();
            for (int which = 0; which < 2; ++which) {
                if (!(fds[which].revents & POLLIN))
                    continue;
                const ssize_t length = ::recv(fds[which].fd, buffer, sizeof buffer, 0);
                const bool isSACN = which == 1;
                const size_t slot = isSACN ? kSACNFirstSlot : kArtNetFirstSlot;
                const bool isArtDmx = !isSACN && length > 9 && buffer[8] == 0x00 && buffer[9] == 0x50;
                if (length <= ssize_t(slot) || (!isSACN && !isArtDmx))
                    continue;
                std::lock_guard lock(mutex_);
                (isSACN ? sACNLevels_ : artNetLevels_).emplace_back(now, buffer[slot]);
            }
        }
    }

    int artNet_;
    int sACN_;
    std::atomic<bool> running_ = true;
    std::mutex mutex_;
    std::vector<std::pair<SteadyTime, uint8_t>> artNetLevels_;
    std::vector<std::pair<SteadyTime, uint8_t>> sACNLevels_;
    std::thread thread_;
};

void run(const char* what, WireWatch& wire, int oscSocket, qint64 consolePid, int messages, bool flood)
{
    sockaddr_in console{};
    console.sin_family = AF_INET;
    console.sin_port = htons(kOSCPort);
    console.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto send = [&](const std::vector<uint8_t>& datagram) {
        ::sendto(oscSocket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&console),
            sizeof console);
    };
    std::atomic<bool> flooding = flood;
    std::thread flooder([&] {
        const std::vector<uint8_t> blackout = oscMessage("/tracks/1/bo", 'i', 1);
        auto next = std::chrono::steady_clock::now();
        while (flooding) {
            send(blackout);
            next += std::chrono::microseconds(1'000'000 / kFloodPerSecond);
            std::this_thread::sleep_until(next);
        }
    });
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(80, 140);
    std::vector<double> artNetDelays, sACNDelays;
    int missed = 0;
    const double cpuBefore = ProcessStatus::cpuSeconds(ProcessStatus::of(consolePid)).value_or(0);
    const SteadyTime start = std::chrono::steady_clock::now();
    for (int message = 0; message < messages; ++message) {
        // A low and a high level in turn: each message moves the slot across the middle.
        const bool high = message % 2 == 0;
        const float position = high ? 0.8f : 0.2f;
        const SteadyTime sent = std::chrono::steady_clock::now();
        send(oscMessage("/tracks/0/fader", 'f', std::bit_cast<uint32_t>(position)));
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        const auto artNet = wire.seen(false, high, sent);
        const auto sACN = wire.seen(true, high, sent);
        if (!artNet || !sACN) {
            ++missed;
            continue;
        }
        artNetDelays.push_back(std::chrono::duration<double, std::milli>(*artNet - sent).count());
        sACNDelays.push_back(std::chrono::duration<double, std::milli>(*sACN - sent).count());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuPercent
        = 100.0 * (ProcessStatus::cpuSeconds(ProcessStatus::of(consolePid)).value_or(0) - cpuBefore) / seconds;
    flooding = false;
    flooder.join();
    const IntervalStatistics artNet = IntervalStatistics::of(artNetDelays);
    const IntervalStatistics sACN = IntervalStatistics::of(sACNDelays);
    const auto largest = [](const std::vector<double>& delays) {
        return delays.empty() ? 0.0 : *std::max_element(delays.begin(), delays.end());
    };
    std::printf("%-6s OSC to Art-Net: median %.1f ms, p99 %.1f ms, max %.1f ms; OSC to sACN: median %.1f ms, p99 %.1f "
                "ms, max %.1f ms; %d of %d not seen; console CPU %.1f %% of a core\n",
        what, artNet.median, artNet.p99, largest(artNetDelays), sACN.median, sACN.p99, largest(sACNDelays), missed,
        messages, cpuPercent);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int messages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 90;
    QTemporaryDir home;
    prepareHome(home.path());
    WireWatch wire;

    QProcess console;
    if (!ConsoleHome::start(console, home.path())) {
        std::fprintf(stderr, "the console did not start\n");
        return 1;
    }
    const SteadyTime deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(wire.anyFrom(false) && wire.anyFrom(true)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::seconds(1)); // OSC input opens with the senders

    const int oscSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
    run("quiet", wire, oscSocket, console.processId(), messages, false);
    run("flood", wire, oscSocket, console.processId(), messages, true);
    ::close(oscSocket);

    ::kill(console.processId(), SIGTERM);
    console.waitForFinished(30000);
    return 0;
}
