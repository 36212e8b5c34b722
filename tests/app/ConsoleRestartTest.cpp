#include "ArtNetTestPeer.h"
#include "MulticastTestSocket.h"
#include "OSCTestBytes.h"
#include "TestHome.h"
#include "artnet/ArtNetPacket.h"
#include "core/ProjectStore.h"
#include "net/E131Packet.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/UserDefaults.h"
#include "show/ProjectFile.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/SettingsKeys.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {
const QString kAutosave = QStringLiteral("Documents/Ostrella/Ostrella-Autosave.ostrella");

QStringList namesOf(const CueList& cues)
{
    QStringList names;
    for (const auto& cue : cues)
        names << cue->name().value_or(QString());
    return names;
}

void startConsole(QProcess& console, const QString& home, const QStringList& extraEnvironment = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : extraEnvironment)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    environment.insert("OSTRELLA_HOME", home);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    console.setProcessEnvironment(environment);
    console.setProcessChannelMode(QProcess::MergedChannels);
    console.start(QStringLiteral(OSTRELLA_EXECUTABLE), {});
    ASSERT_TRUE(console.waitForStarted());
}

// Starts the console and waits until it has opened its autosave.
void startAndOpenAutosave(QProcess& console, const QString& home, const QStringList& extraEnvironment = {})
{
    startConsole(console, home, extraEnvironment);
    QByteArray output;
    while (!output.contains("Read data from") && console.waitForReadyRead(30000))
        output += console.readAll();
    ASSERT_TRUE(output.contains("Read data from")) << output.toStdString();
}

void writeShow(const QString& home, const ProjectFile& show)
{
    QDir().mkpath(home + "/Documents/Ostrella");
    ASSERT_TRUE(AtomicFile::writeAtomically(home + "/" + kAutosave, show.archivedData()));
}

// Which file the path names: an autosave renames a new file over the old one.
ino_t fileNumberOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under the folder, by its path, with what it holds.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator entry(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        files.insert(path, contentsOf(path));
    }
    return files;
}

// Starts the console, waits until it has opened its autosave, stops it with the signal.
void runUntilSignalled(const QString& home, int signalNumber)
{
    QProcess console;
    startAndOpenAutosave(console, home);
    QFile::remove(home + "/" + kAutosave);

    ::kill(console.processId(), signalNumber);
    ASSERT_TRUE(console.waitForFinished(30000));
    EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(console.exitCode(), 0) << console.readAll().toStdString();
}
// OSC input on `port`, and the frame sent every tick (no power saving), in the settings the
// console starts with once they are synchronised.
UserDefaults& settingsWithOSCInput(quint16 port)
{
    UserDefaults& settings = UserDefaults::standard();
    settings.setBool(SettingsKey::OSCInputEnabled, true);
    settings.setInteger(SettingsKey::OSCInputPort, port);
    settings.setBool(SettingsKey::PowerSavingEnabled, false);
    return settings;
}

bool sendOSC(const UdpTestSocket& socket, quint16 port, const QString& address, const QVariantList& arguments)
{
    const QByteArray datagram = OSCTestBytes::message(address, arguments);
    return socket.sendTo(
        std::span(reinterpret_cast<const uint8_t*>(datagram.constData()), size_t(datagram.size())), "127.0.0.1", port);
}
} // namespace

TEST(ConsoleRestart, StoppedByATerminationSignalTheConsoleComesBackWithTheSameShow)
{
    const QString home = TestHome::path() + "/console";
    ProjectFile show;
    for (const char* name : {"Front", "Back", "Side"}) {
        auto track = std::make_shared<QTXOstrellaOutTrack>();
        track->setName(QString(name));
        show.trackItems.push_back(track);
    }
    for (const char* name : {"Open", "Close"}) {
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->setName(QString(name));
        show.cueScenes.push_back(cue);
    }
    show.playbackStacks = {std::make_shared<QTXOstrellaCueStack>()};
    show.playbackStacks[0]->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(show.cueScenes[1]));
    writeShow(home, show);

    // Ctrl-C, the terminal closed, SIGQUIT.
    for (const int signalNumber : {SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signalNumber);
        runUntilSignalled(home, signalNumber);
        const auto saved = ProjectFile::read(home + "/" + kAutosave);
        ASSERT_TRUE(saved) << "the signal autosaves";
        EXPECT_EQ(saved->trackItems.size(), 3u);
        EXPECT_EQ(namesOf(saved->cueScenes), (QStringList{"Open", "Close"}));
        ASSERT_EQ(saved->playbackStacks.size(), 1u);
        EXPECT_EQ((*saved->playbackStacks[0]->cues())[0]->cue(), saved->cueScenes[1]);
    }
}

TEST(ConsoleRestart, ASecondConsoleOnTheSameHomeSaysOneIsRunningAndLeavesTheFilesAlone)
{
    const QString home = TestHome::path() + "/twice";
    ProjectFile show;
    show.trackItems.push_back(std::make_shared<QTXOstrellaOutTrack>());
    writeShow(home, show);
    QProcess first;
    startAndOpenAutosave(first, home);
    // Held still, so that what changes while the second one runs is the second one's doing: the
    // first autosaves on its own a little after it opened the show.
    ::kill(first.processId(), SIGSTOP);
    const QMap<QString, QByteArray> files = filesUnder(home);

    QProcess second;
    startConsole(second, home);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAll().contains(
        QByteArray("another Ostrella (process ") + QByteArray::number(first.processId()) + ") is running"));
    EXPECT_EQ(filesUnder(home), files);

    // The first console goes on and autosaves at its quit as before.
    ::kill(first.processId(), SIGCONT);
    ::kill(first.processId(), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
    const auto saved = ProjectFile::read(home + "/" + kAutosave);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->trackItems.size(), 1u);
}

// A fade of 1e14 s sent from outside, then GO: the console still acts on SIGTERM and quits,
// whatever the playback thread is doing. It quits in about a second; a playback thread that
// holds the quit holds it for good, so the bound is a hang's, not a speed.
TEST(ConsoleRestart, AHugeFadeTimeFromOSCLeavesTheQuitPrompt)
{
    constexpr quint16 kOSCPort = 8000;
    constexpr qint64 kQuitWithinMs = 10000;
    const QString home = TestHome::path();
    ProjectFile show;
    show.playbackStacks = {std::make_shared<QTXOstrellaCueStack>()};
    for (const char* name : {"One", "Two"}) {
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->setName(QString(name));
        show.cueScenes.push_back(cue);
        show.playbackStacks[0]->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(cue));
    }
    writeShow(home, show);
    ASSERT_TRUE(settingsWithOSCInput(kOSCPort).synchronize());
    UdpTestSocket artNet("0.0.0.0", 6454);
    QProcess console;
    // The sanitizer's leak check at exit is not the console's quit: the other tests keep it.
    startAndOpenAutosave(console, home, {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(nextArtDmx(artNet, 30000)) << "the senders, and the OSC input with them, are up";

    const UdpTestSocket osc("127.0.0.1", 0);
    auto send = [&](const QString& address, const QVariantList& arguments) {
        ASSERT_TRUE(sendOSC(osc, kOSCPort, address, arguments));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    send("/command/mode", {1});
    send("/stacks/1/cue/2/go/fadetime", {1e14f});
    send("/stacks/1/cue/1/go", {});
    send("/command/play", {1});

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    ::kill(console.processId(), SIGTERM);
    QByteArray output;
    while (!output.contains("quitting") && console.waitForReadyRead(kQuitWithinMs))
        output += console.readAll();
    EXPECT_TRUE(output.contains("Received signal 15, quitting")) << output.toStdString();
    ASSERT_TRUE(console.waitForFinished(30000));
    EXPECT_LT(sinceSignal.elapsed(), kQuitWithinMs);
    EXPECT_EQ(console.exitCode(), 0);
}

// The rig keeps its look across a restart: the first frame each sender puts on the wire is
// the autosaved one, never a dark frame before it.
TEST(ConsoleRestart, RestartedOnAnAutosaveTheFirstFrameOfEachSenderCarriesTheLook)
{
    constexpr uint8_t kLook = 255;
    const QString home = TestHome::path();
    ProjectFile show;
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    (*track->channels())[0]->setType(KVDMXChannel::Power);
    track->setStartChannel(1);
    track->setPower(kLook);
    show.trackItems.push_back(track);
    writeShow(home, show);
    UserDefaults& settings = UserDefaults::standard();
    settings.setBool(SettingsKey::NodeEnabled, true);
    settings.setBool(SettingsKey::sACNEnabled, true);
    ASSERT_TRUE(settings.synchronize());
    MulticastTestSocket sACN = MulticastTestSocket::receiver("239.255.0.1", E131::kPort);
    UdpTestSocket artNet("0.0.0.0", ArtNet::kUdpPort);

    QProcess console;
    startConsole(console, home);
    std::optional<E131::DataPacket> firstSACN;
    std::optional<std::vector<uint8_t>> firstPacket;
    while (!firstSACN && (firstPacket = sACN.receive(30000)))
        firstSACN = E131::parsePacket(*firstPacket);
    const std::optional<std::vector<uint8_t>> firstArtDmx = nextArtDmx(artNet, 30000);
    ::kill(console.processId(), SIGTERM);
    ASSERT_TRUE(console.waitForFinished(30000));

    ASSERT_TRUE(firstSACN) << "sACN starts";
    ASSERT_FALSE(firstSACN->slotData.empty());
    EXPECT_EQ(firstSACN->slotData[0], kLook) << "the first sACN frame carries the look";
    ASSERT_TRUE(firstArtDmx) << "Art-Net starts";
    ASSERT_GT(firstArtDmx->size(), 18u);
    EXPECT_EQ((*firstArtDmx)[18], kLook) << "the first ArtDmx carries the look";
}

// Killed a while after a GO in the stacks or a recall in the mixer, the console comes back with
// the look that was on stage, not with the one of the last edit.
TEST(ConsoleRestart, KilledAfterAGoOrARecallTheConsoleComesBackWithThatLook)
{
    constexpr quint16 kOSCPort = 8000;
    constexpr int kArtDmxData = 18;
    struct Case {
        const char* what;
        int outputMode;
        const char* address;
        QVariantList arguments;
        std::function<bool(const ProjectFile&)> holdsTheLook;
    };
    const Case cases[] = {
        {"a GO to the second item of the stack", 1, "/stacks/1/cue/2/go/fadetime", {0.0f},
            [](const ProjectFile& file) { return file.selectedCueIndex == 1; }},
        {"the second cue recalled in the mixer", 0, "/cues/2", {1},
            [](const ProjectFile& file) { return file.cueScenes.size() > 1 && file.cueScenes[1]->isActive(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString home = TestHome::path() + "/" + QString::number(c.outputMode);
        ProjectFile show;
        show.playbackStacks = {std::make_shared<QTXOstrellaCueStack>()};
        for (const uint8_t level : {10, 20}) {
            auto cue = std::make_shared<QTXOstrellaCue>();
            cue->setCueType(QTXOstrellaCue::Frozen);
            DmxFrame frame{};
            frame[0] = level;
            cue->setDmxdata(frame);
            show.cueScenes.push_back(cue);
            show.playbackStacks[0]->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(cue));
        }
        writeShow(home, show);
        const QString autosave = home + "/" + kAutosave;
        const ino_t written = fileNumberOf(autosave);
        UserDefaults& settings = settingsWithOSCInput(kOSCPort);
        settings.setInteger(SettingsKey::SelectedOutputMode, c.outputMode);
        ASSERT_TRUE(settings.synchronize());
        ASSERT_TRUE(QDir().mkpath(home + "/Library/Preferences"));
        ASSERT_TRUE(QFile::copy(settings.filePath(), home + "/Library/Preferences/" + UserDefaults::fileName()));
        UdpTestSocket artNet("0.0.0.0", ArtNet::kUdpPort);
        // Frames queue up in the socket while the test waits: they are read until one shows the
        // look, however many older ones come first.
        const auto stageReaches = [&](int level) {
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < kPatienceMs) {
                const std::optional<std::vector<uint8_t>> frame = nextArtDmx(artNet, 1000);
                if (frame && frame->size() > kArtDmxData && (*frame)[kArtDmxData] == level)
                    return true;
            }
            return false;
        };
        {
            QProcess console;
            startAndOpenAutosave(console, home, {"ASAN_OPTIONS=detect_leaks=0"});
            ASSERT_TRUE(nextArtDmx(artNet, 30000)) << "the senders are up";
            // The console's OSC input holds the port alone once it listens.
            ASSERT_TRUE(waitUntil([&] { return !UdpTestSocket("0.0.0.0", kOSCPort).isOpen(); }));
            // Opening the show is autosaved once quiet too: sent before that, the GO would be in the
            // autosave even if it were not autosaved itself.
            ASSERT_TRUE(waitUntil([&] { return fileNumberOf(autosave) != written; })) << "the opened show autosaved";
            const UdpTestSocket osc("127.0.0.1", 0);
            ASSERT_TRUE(sendOSC(osc, kOSCPort, c.address, c.arguments));
            // Waited for rather than slept on: a loaded machine may take longer than the quiet spell.
            ASSERT_TRUE(waitUntil([&] {
                const auto autosaved = ProjectFile::read(autosave);
                return autosaved && c.holdsTheLook(*autosaved);
            })) << "autosaved once quiet";
            ASSERT_TRUE(stageReaches(20));
            ::kill(console.processId(), SIGKILL);
            ASSERT_TRUE(console.waitForFinished(30000));
        }
        while (artNet.receive(200)) {}
        QProcess again;
        startConsole(again, home, {"ASAN_OPTIONS=detect_leaks=0"});
        const std::optional<std::vector<uint8_t>> first = nextArtDmx(artNet, 30000);
        ::kill(again.processId(), SIGTERM);
        ASSERT_TRUE(again.waitForFinished(30000));
        ASSERT_TRUE(first && first->size() > kArtDmxData);
        EXPECT_EQ(int((*first)[kArtDmxData]), 20) << "the first frame after the restart";
    }
}
