/*
 * Plays the computer that pairs with the console and exchanges files with it. Most tests hand
 * archived dictionaries straight to a session together with the sender's address and read the
 * Message of the answer, so no network is needed; the last two put a server in front of the same
 * session and talk over loopback. Pairing is the state that later requests depend on: without it
 * file requests go unanswered. The session works on the fixture's folders and on a clock that the
 * tests move by hand.
 */
#include "sharing/PairedFileServer.h"

#include "FileServerFixture.h"
#include "platform/foundation/ArchiveClassRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "sharing/PairedFileServerSession.h"
#include "show/KVDMXFixturePreset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <sys/socket.h>

// The paired file server's protocol from the computer's side: pairing, refusals before and
// after it, and the file requests, then one exchange over a loopback socket.
namespace {
using Dictionary = ArchiveValue::Dictionary;
constexpr char kHost[] = "Desk-Laptop";
constexpr char kAddress[] = "192.0.2.10";

ArchiveValue strings(const QStringList& values)
{
    ArchiveValue::Array array;
    for (const QString& value : values)
        array.push_back(ArchiveValue::fromString(value));
    return ArchiveValue::fromArray(std::move(array));
}

class PairedFileServerTest : public FileServerFixture {
protected:
    PairedFileServerTest()
    {
        // UserDefaults is shared by the whole process and pairing writes ClientMachine there, so a
        // pairing left by an earlier test is cleared first.
        UserDefaults::resetStandardForTesting();
        code_ = session_.createRandomPasscode();
    }

    static QByteArray request(const QString& kind, Dictionary more = {})
    {
        more["Message"] = ArchiveValue::fromString(kind);
        return PairedFileServerSession::encode(more);
    }

    // Null when the bytes hold no dictionary. The registry is empty because the answers read here
    // are made of plain values, not of archived classes.
    static std::shared_ptr<Dictionary> decoded(const QByteArray& bytes)
    {
        return KeyedUnarchiver::unarchiveValue(bytes, ArchiveClassRegistry()).dictionary();
    }

    // The answer's "Message", "(none)" when the connection is closed unanswered.
    QString ask(
        const QByteArray& bytes, const QString& address = kAddress, std::shared_ptr<Dictionary>* answer = nullptr)
    {
        const PairedFileServerSession::Answer reply = session_.answer(bytes, address);
        // The caller's answer is left untouched when nothing was answered, so it must not be read
        // then without a check.
        if (reply.bytes.isEmpty())
            return "(none)";
        const auto dictionary = decoded(reply.bytes);
        if (answer)
            *answer = dictionary;
        // A question mark stands for an answer that is no dictionary or whose Message is no text,
        // so that it cannot be taken for silence.
        return dictionary ? dictionary->at("Message").toString().value_or("?") : "?";
    }

    QString pair(const QString& host, const QString& code, const QString& address = kAddress)
    {
        return ask(
            request("RequestConnection",
                {{"ClientHostName", ArchiveValue::fromString(host)}, {"Passcode", ArchiveValue::fromString(code)}}),
            address);
    }

    // The assertion inside ends only this helper, not the test that called it.
    void writeFixture(const QString& path, const QString& manufacturer, const QString& model)
    {
        auto preset = std::make_shared<KVDMXFixturePreset>();
        preset->setManufacturerName(manufacturer);
        preset->setModelName(model);
        ASSERT_TRUE(KVDMXFixturePreset::writeFile(preset, path));
    }

    // Declared ahead of session_, whose initialiser refers to both clock_ and paired_: members are
    // built in this order and destroyed in reverse.
    ManualClock clock_;
    QStringList paired_;
    PairedFileServerSession session_{folders_, {[this](const QString& host) { paired_.append(host); }, {}, {}}, clock_};
    QString code_;
};

TEST_F(PairedFileServerTest, PairingNeedsTheShownCodeFromOneComputer)
{
    EXPECT_EQ(code_.size(), 4);
    EXPECT_EQ(ask(request("ListFiles")), "(none)") << "nothing is answered before pairing";
    EXPECT_EQ(ask(request("RequestConnection", {{"ClientHostName", ArchiveValue::fromString(kHost)}})),
        "RequestRequiresPasscode");
    // Four digits that differ from the shown code; 0000 serves unless that is the random code
    // itself.
    const QString wrong = code_ == "0000" ? "0001" : "0000";
    EXPECT_EQ(pair(kHost, wrong), "PasscodeRejected");
    EXPECT_EQ(pair(kHost, code_), "PasscodeAccepted");
    EXPECT_EQ(paired_, QStringList({kHost}));
    EXPECT_EQ(UserDefaults::standard().stringForKey("ClientMachine"), QString(kHost));
    EXPECT_EQ(ask(request("ListFiles")), "FileList");
    EXPECT_EQ(ask(request("ListFiles"), "192.0.2.66"), "(none)") << "another address is not the paired computer";

    EXPECT_EQ(pair("Intruder", code_, "192.0.2.66"), "DeviceAlreadyPaired");
    // Sent from the paired computer's own address, so it is the other name that is refused here.
    EXPECT_EQ(ask(request("RequestConnection", {{"ClientHostName", ArchiveValue::fromString("Intruder")}})),
        "DeviceAlreadyPaired");
    EXPECT_EQ(pair(kHost, wrong), "PasscodeRejected");
    EXPECT_EQ(ask(request("ListFiles")), "(none)") << "a wrong code loses the pairing";

    session_.unpair();
    EXPECT_FALSE(UserDefaults::standard().stringForKey("ClientMachine"));
    // The new code is random and may by chance equal the old one, in which case the old code would
    // rightly work.
    if (session_.passcode() != code_) {
        EXPECT_EQ(pair("Other", code_, "192.0.2.66"), "PasscodeRejected") << "the old code is gone";
    }
    EXPECT_EQ(pair("Other", session_.passcode(), "192.0.2.66"), "PasscodeAccepted");
}

// Anyone on the network may ask to pair, but only the paired computer's own requests end its
// pairing: a request from another address, without the code or with a wrong one or another
// computer's name, leaves the paired computer served.
TEST_F(PairedFileServerTest, PairingRequestsFromOtherAddressesLeaveThePairedComputerServed)
{
    const QString wrong = code_ == "0000" ? "0001" : "0000";
    const struct {
        QByteArray request;
        const char* answer;
    } cases[] = {
        {request("RequestConnection", {{"ClientHostName", ArchiveValue::fromString("Intruder")}}),
            "DeviceAlreadyPaired"},
        {request("RequestConnection", {{"ClientHostName", ArchiveValue::fromString(kHost)}}),
            "RequestRequiresPasscode"},
        {request("RequestConnection",
             {{"ClientHostName", ArchiveValue::fromString(kHost)}, {"Passcode", ArchiveValue::fromString(wrong)}}),
            "PasscodeRejected"},
    };
    for (const auto& c : cases) {
        // Pairs afresh for each case, so that a pairing lost in one could not be blamed on the
        // next.
        ASSERT_EQ(pair(kHost, code_), "PasscodeAccepted");
        EXPECT_EQ(ask(c.request, "192.0.2.66"), c.answer);
        EXPECT_EQ(ask(request("ListFiles")), "FileList") << "after " << c.answer << " from another address";
    }
}

TEST_F(PairedFileServerTest, WrongCodesAreThrottled)
{
    const QString wrong = code_ == "0000" ? "0001" : "0000";
    // Uses up the wrong tries the window allows. The clock stands still meanwhile, so all of them
    // fall in one window.
    for (int attempt = 0; attempt < PairedFileServerSession::kMaxWrongCodes; ++attempt)
        EXPECT_EQ(pair(kHost, wrong), "PasscodeRejected");
    EXPECT_EQ(pair(kHost, code_), "(none)") << "even the right code waits out the window";
    clock_.advance(PairedFileServerSession::kWrongCodeWindow);
    EXPECT_EQ(pair(kHost, code_), "PasscodeAccepted");
}

TEST_F(PairedFileServerTest, BadRequestsGetNoAnswer)
{
    // Paired first, so that the silence below is due to the request and not to a missing pairing.
    EXPECT_EQ(pair(kHost, code_), "PasscodeAccepted");
    EXPECT_EQ(ask("not an archive"), "(none)");
    EXPECT_EQ(ask(request("Shutdown")), "(none)");
    EXPECT_EQ(ask(KeyedArchiver::archivedData(ArchiveValue::fromString("ListFiles"))), "(none)");
    EXPECT_EQ(ask(QByteArray(PairedFileServerSession::kMaxRequestBytes + 1, 'x')), "(none)");
    // The text "(none)" cannot tell a refused request from an unfinished one, so the flag is read
    // directly: more bytes may follow these.
    EXPECT_FALSE(session_.answer("partial", kAddress).complete);
}

TEST_F(PairedFileServerTest, ListsAndDownloadsOnlyTheServedFolders)
{
    write(folders_.projects() + "/Show.ostrella", "show");
    write(folders_.projects() + "/Ostrella-Autosave.ostrella");
    write(folders_.fixtures() + "/Spot.qtxfixture", "spot");
    write(folders_.documents() + "/secret.txt", "secret");
    ASSERT_EQ(pair(kHost, code_), "PasscodeAccepted");

    // An empty type stands for a request without the field and lists both folders, fixtures first.
    // The autosave and the document are in none of the lists.
    const struct {
        QString type;
        QStringList names;
    } lists[] = {
        {"", {"Spot.qtxfixture", "Show.ostrella"}},
        {"AllFiles", {"Spot.qtxfixture", "Show.ostrella"}},
        {"ProjectFiles", {"Show.ostrella"}},
        {"FixtureFiles", {"Spot.qtxfixture"}},
    };
    for (const auto& list : lists) {
        std::shared_ptr<Dictionary> answer;
        Dictionary more;
        if (!list.type.isEmpty())
            more["RequestedFileTypes"] = ArchiveValue::fromString(list.type);
        ask(request("ListFiles", more), kAddress, &answer);
        QStringList names;
        for (const ArchiveValue& entry : *answer->at("Files").array())
            names.append(entry.dictionary()->at("Filename").toString().value_or(""));
        EXPECT_EQ(names, list.names) << list.type.toStdString();
    }

    const QString show = folders_.projects() + "/Show.ostrella";
    // Only the first can be served. The others are a missing project, a document outside the
    // served folders, the same document reached through .., and a system file, which gives the one
    // success and four failures below.
    const QStringList asked{show, folders_.projects() + "/Missing.ostrella", folders_.documents() + "/secret.txt",
        folders_.projects() + "/../secret.txt", "/etc/passwd"};
    std::shared_ptr<Dictionary> answer;
    EXPECT_EQ(ask(request("DownloadFiles", {{"Files", strings(asked)}}), kAddress, &answer), "DownloadFiles");
    ASSERT_EQ(answer->at("DLFiles").array()->size(), 1u);
    EXPECT_EQ(answer->at("DLFiles").array()->front().toData(), QByteArray("show"));
    EXPECT_EQ(answer->at("DLFilesSuccess").array()->front().toString(), show);
    EXPECT_EQ(answer->at("DLFilesFail").array()->size(), 4u);
}

TEST_F(PairedFileServerTest, UploadsReplaceFilesAndIndexEntriesDeletesRemoveThem)
{
    write(folders_.presetIndex(), PropertyList::serialize(QVariantMap()));
    writeFixture(home_.path() + "/wash.qtxfixture", "Maker", "Wash");
    const QByteArray fixture = read(home_.path() + "/wash.qtxfixture");
    ASSERT_EQ(pair(kHost, code_), "PasscodeAccepted");
    const PairedFileServerSession::Answer ok = session_.answer(request("UploadFilesRequest"), kAddress);
    EXPECT_TRUE(ok.awaitsUpload);
    // This answer is a bare string, not a dictionary with a Message, so ask() would not do.
    EXPECT_EQ(KeyedUnarchiver::unarchiveValue(ok.bytes, ArchiveClassRegistry()).toString(), QString("OK"));

    // Contents match the names in Files by position. The folder part of a name is dropped, so
    // C:/shows/New.ostrella becomes New.ostrella in the projects folder; notes.txt and .. are sent
    // to be refused.
    ArchiveValue::Array contents{ArchiveValue::fromData("project"), ArchiveValue::fromData(fixture),
        ArchiveValue::fromData("x"), ArchiveValue::fromData("y")};
    const QByteArray upload = request("UploadFiles",
        {{"Files", strings({"C:/shows/New.ostrella", "/tmp/Wash.qtxfixture", "notes.txt", ".."})},
            {"ULFiles", ArchiveValue::fromArray(contents)}});
    session_.receiveUpload(upload, "192.0.2.66");
    EXPECT_FALSE(QFile::exists(folders_.projects() + "/New.ostrella")) << "only the paired computer uploads";
    session_.receiveUpload(upload, kAddress);
    session_.receiveUpload(upload, kAddress);
    EXPECT_EQ(read(folders_.projects() + "/New.ostrella"), "project");
    const QString wash = folders_.fixtures() + "/Wash.qtxfixture";
    EXPECT_EQ(read(wash), fixture);
    EXPECT_FALSE(QFile::exists(folders_.fixtures() + "/notes.txt"));
    const QVariantList entries
        = PropertyList::parse(read(folders_.presetIndex()))->toMap()["Maker"].toMap()["Wash"].toList();
    ASSERT_EQ(entries.size(), 1) << "uploading again replaces the entry";
    EXPECT_EQ(entries[0].toMap()["Name"], wash);

    // The second path takes a detour through .. but ends in the projects folder, and it is
    // deleted: the place it leads to counts, not its spelling.
    EXPECT_EQ(ask(request("DeleteFiles",
                  {{"Files", strings({wash, folders_.documents() + "/../Documents/Ostrella/New.ostrella"})}})),
        "DeleteFilesCompleted");
    EXPECT_FALSE(QFile::exists(wash));
    EXPECT_FALSE(QFile::exists(folders_.projects() + "/New.ostrella"));
    // Removing the last model also removes its manufacturer's key.
    EXPECT_FALSE(PropertyList::parse(read(folders_.presetIndex()))->toMap().contains("Maker"));
}

// The autosave holds the show in use and a damaged file's aside copy is all that is left of
// it: the paired computer can no more delete them than replace them.
TEST_F(PairedFileServerTest, TheConsolesOwnFilesAreNotDeleted)
{
    const QStringList own{folders_.projects() + "/Ostrella-Autosave.ostrella",
        folders_.projects() + "/Ostrella-Autosave (damaged 2026-12-14 101530).ostrella",
        folders_.fixtures() + "/Wash (damaged 2026-12-14 101530).qtxfixture"};
    for (const QString& path : own)
        write(path, "the console's");
    ASSERT_EQ(pair(kHost, code_), "PasscodeAccepted");
    // The answer is the same as for a real delete, so only the files themselves show that they
    // were kept.
    EXPECT_EQ(ask(request("DeleteFiles", {{"Files", strings(own)}})), "DeleteFilesCompleted");
    for (const QString& path : own)
        EXPECT_EQ(read(path), "the console's") << path.toStdString();
}

TEST_F(PairedFileServerTest, AnswersOverALoopbackConnection)
{
    PairedFileServer server(session_, QHostAddress::LocalHost);
    ASSERT_TRUE(server.start());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    client.write(request("RequestConnection", {{"ClientHostName", ArchiveValue::fromString(kHost)}}));
    QByteArray received;
    QElapsedTimer waited;
    waited.start();
    // The server closes the connection once it has answered, which ends the loop; the five seconds
    // only keep a failure from hanging. processEvents gives work queued on this thread its turn
    // between the short waits.
    while (client.state() != QAbstractSocket::UnconnectedState && waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
        client.waitForReadyRead(10);
        received += client.readAll();
    }
    received += client.readAll();
    const auto answer = decoded(received);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->at("Message").toString(), QString("RequestRequiresPasscode"));
    server.stop();
    EXPECT_FALSE(server.isListening());
}
// A stop ends the connections already taken: an upload let in before it is not stored after it.
TEST_F(PairedFileServerTest, StoppingEndsTheConnectionsItHadTaken)
{
    PairedFileServer server(session_, QHostAddress::LocalHost);
    ASSERT_TRUE(server.start());
    // Pairs on the session directly, under the loopback address that the client below will connect
    // from.
    ASSERT_EQ(pair(kHost, code_, "127.0.0.1"), "PasscodeAccepted");
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    client.write(request("UploadFilesRequest"));
    QByteArray answer;
    // Tries the bytes received so far each time; a partial answer does not decode to OK, so the
    // loop goes on.
    const auto letIn = [&answer] {
        return KeyedUnarchiver::unarchiveValue(answer, ArchiveClassRegistry()).toString() == QString("OK");
    };
    QElapsedTimer waited;
    waited.start();
    while (!letIn() && client.state() != QAbstractSocket::UnconnectedState && waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
        client.waitForReadyRead(10);
        answer += client.readAll();
    }
    ASSERT_TRUE(letIn());

    server.stop();
    client.write(request("UploadFiles",
        {{"Files", strings({"Late.ostrella"})}, {"ULFiles", ArchiveValue::fromArray({ArchiveValue::fromData("x")})}}));
    // The shutdown goes past Qt to the socket itself, so Qt's buffered bytes are sent first.
    // Closing only the sending side marks the end of the upload, which is what would let a server
    // still reading take it as whole.
    client.flush();
    ::shutdown(int(client.socketDescriptor()), SHUT_WR);
    waited.restart();
    // Runs until the closed connection is noticed, giving a late store time to happen before the
    // file is looked for.
    while (client.state() != QAbstractSocket::UnconnectedState && waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
        client.waitForReadyRead(10);
    }
    EXPECT_FALSE(QFile::exists(folders_.projects() + "/Late.ostrella"));
}
} // namespace
