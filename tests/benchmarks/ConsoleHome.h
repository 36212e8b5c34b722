#pragma once

// What the benchmarks that run the console itself share: a data home holding a show as its
// autosave with the senders on at 30 frames a second, dimmer tracks, and the UDP sockets that
// watch the wire on loopback.
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/UserDefaults.h"
#include "show/KVDMXChannel.h"
#include "show/ProjectFile.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"

#include <QDir>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace ConsoleHome {
constexpr uint16_t kArtNetPort = 6454;
constexpr int kFramesPerSecond = 30;

inline std::shared_ptr<QTXOstrellaOutTrack> dimmer(int channel)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setFixtureType(QTXOstrellaOutTrack::Intensity);
    (*track->channels())[channel - 1]->setType(KVDMXChannel::Power);
    track->setChannelStart(channel);
    track->setChannelEnd(channel);
    return track;
}

// Settings go through the standard store, so OSTRELLA_HOME is set for this process too;
// `configure` adds the benchmark's own settings.
template <class Configure> void prepare(const QString& home, const ProjectFile& show, Configure configure)
{
    qputenv("OSTRELLA_HOME", home.toUtf8());
    UserDefaults::resetStandardForTesting();
    UserDefaults& settings = UserDefaults::standard();
    settings.setBool(SettingsKey::sACNEnabled, true);
    settings.setBool(SettingsKey::PowerSavingEnabled, false);
    settings.setInteger(SettingsKey::FPSPref, kFramesPerSecond);
    configure(settings);
    settings.synchronize();
    QDir().mkpath(home + "/Documents/Ostrella");
    AtomicFile::writeAtomically(home + "/Documents/Ostrella/Ostrella-Autosave.ostrella", show.archivedData());
}

#ifdef OSTRELLA_EXECUTABLE
// Starts the console headless on the home, sending through loopback only; false when it does
// not start. Only the benchmarks that run the console as a process of its own name it.
// `program`: another build of the console, to compare with this one.
inline bool start(QProcess& console, const QString& home, const QString& program = QStringLiteral(OSTRELLA_EXECUTABLE))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OSTRELLA_HOME", home);
    environment.insert("OSTRELLA_INTERFACE", "lo");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    console.setProcessEnvironment(environment);
    console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    console.start(program, {});
    return console.waitForStarted();
}
#endif

inline int udpSocket(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}
} // namespace ConsoleHome
