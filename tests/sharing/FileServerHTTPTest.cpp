#include "ChallengeFlood.h"
#include "DigestAuthorization.h"
#include "FileServerFixture.h"
#include "GuessingClients.h"
#include "LogCapture.h"
#include "LoopbackConnection.h"
#include "SlowClients.h"
#include "SlowHead.h"
#include "UploadTestBytes.h"
#include "WaitUntil.h"
#include "platform/foundation/DataHomeLock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/http/HTTPServer.h"
#include "platform/http/LoginThrottle.h"
#include "platform/security/PasswordStore.h"
#include "sharing/FileServer.h"
#include "sharing/ZipArchiveReader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr char kWrongPassword[] = "wrong";
constexpr int kClientTimeoutMs = 60000;
constexpr std::chrono::seconds kTrickle{1};
// An answer that waited for the server to time out a held connection comes this late or later;
// one answered at once comes long before, however loaded the machine.
constexpr qint64 kHeldAnswerMs = qint64(HTTPServer::kConnectionTimeoutSeconds) * 1000;

struct Answer {
    int status = 0;
    QJsonObject headers;
    QByteArray body;
};

// A request for the test client: method, target as sent, and what else it needs.
QJsonObject request(const QByteArray& method, const QByteArray& path, const QJsonObject& extra = {})
{
    QJsonObject item = extra;
    item["method"] = QString::fromLatin1(method);
    item["path"] = QString::fromLatin1(path);
    return item;
}

QJsonObject from(const QString& source)
{
    return {{"source", source}};
}

QJsonObject withBody(const QByteArray& body, const QJsonObject& headers = {})
{
    QJsonObject extra{{"body", QString::fromLatin1(body.toBase64())}};
    QJsonObject all = headers;
    all["Content-Type"] = QString("multipart/form-data; boundary=") + kBoundary;
    extra["headers"] = all;
    return extra;
}

// Sends a request head on an open connection and reads the answer's head, leaving the
// connection open; the status line, or empty when none came.
QByteArray answerHeadOn(int socket, const QByteArray& head)
{
    ::send(socket, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
    QByteArray answer;
    pollfd readable{socket, POLLIN, 0};
    char buffer[256];
    while (!answer.contains("\r\n\r\n") && ::poll(&readable, 1, kClientTimeoutMs) == 1) {
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        answer.append(buffer, got);
    }
    return answer.left(answer.indexOf("\r\n"));
}

class FileServerHTTPTest : public FileServerFixture {
protected:
    void SetUp() override
    {
        PasswordStore::standard().setPassword(FileServer::kPasswordService, FileServer::kPasswordAccount, kPassword);
        startServer();
    }

    void startServer()
    {
        sockaddr_in loopback{};
        loopback.sin_family = AF_INET;
        loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ListenFailure failure;
        ASSERT_TRUE(server_.startOn(loopback, &failure)) << failure.reason.toStdString();
    }

    // Clients guessing in parallel, one process for each group of addresses, `guessesEach` a
    // process, each guess on a new connection.
    std::vector<std::unique_ptr<QProcess>> startGuessing(const QStringList& addresses, int groups, int guessesEach)
    {
        std::vector<std::unique_ptr<QProcess>> storms;
        for (int group = 0; group < groups; ++group) {
            QJsonArray guesses;
            for (int i = 0; i < guessesEach; ++i) {
                const QString& source = addresses[(group + i * groups) % addresses.size()];
                guesses.append(request("GET", "/list?type=docs", {{"new_connection", true}, {"source", source}}));
            }
            storms.push_back(std::make_unique<QProcess>());
            startClient(*storms.back(), guesses, kWrongPassword);
        }
        return storms;
    }

    static bool anyRunning(const std::vector<std::unique_ptr<QProcess>>& processes)
    {
        return std::any_of(processes.begin(), processes.end(),
            [](const std::unique_ptr<QProcess>& process) { return process->state() != QProcess::NotRunning; });
    }

    // Runs the requests over one connection of the test client (Python's http.client).
    std::vector<Answer> send(
        const QJsonArray& requests, const QString& password = kPassword, const QString& user = "Ostrella")
    {
        QProcess client;
        startClient(client, requests, password, user);
        return answersOf(client, requests.size());
    }

    void startClient(QProcess& client, const QJsonArray& requests, const QString& password = kPassword,
        const QString& user = "Ostrella")
    {
        client.start("/usr/bin/python3", {OSTRELLA_HTTP_CLIENT});
        const QJsonObject job{{"port", server_.port()}, {"user", user}, {"password", password}, {"requests", requests}};
        client.write(QJsonDocument(job).toJson());
        client.closeWriteChannel();
    }

    std::vector<Answer> answersOf(QProcess& client, qsizetype count)
    {
        // The server's changes are made on this thread: it runs its loop while the client waits.
        EXPECT_TRUE(waitUntil(
            [&client] { return client.state() == QProcess::NotRunning; }, std::chrono::milliseconds(kClientTimeoutMs)));
        std::vector<Answer> answers;
        for (const QJsonValue value : QJsonDocument::fromJson(client.readAllStandardOutput()).array()) {
            const QJsonObject object = value.toObject();
            answers.push_back({object["status"].toInt(), object["headers"].toObject(),
                QByteArray::fromBase64(object["body"].toString().toLatin1())});
        }
        EXPECT_EQ(answers.size(), size_t(count)) << client.readAllStandardError().toStdString();
        answers.resize(size_t(count));
        return answers;
    }

    FileServer server_{home_.path()};
};

TEST_F(FileServerHTTPTest, ListUploadDownloadDeleteAndArchiveAfterDigestLogin)
{
    write(folders_.projects() + "/show.ostrella", "show");
    const QByteArray pdf("%PDF-1.4 cue sheet");
    const QJsonObject sameSite{{"Origin", QString("http://127.0.0.1:%1").arg(server_.port())}};
    const QByteArray zip = zipOf({{"inner/plan.pdf", "plan"}, {"../../outside.png", "png"}});
    const std::vector<Answer> answers = send({
        request("GET", "/list?type=all"),
        request("POST", "/Documents/", withBody(formBody("cue.pdf", pdf), sameSite)),
        request("GET", "/Documents/cue.pdf", {{"headers", QJsonObject{{"Range", "bytes=5-7"}}}}),
        request("GET", "/Documents/cue.pdf"),
        request("GET", "/getarchive"),
        request("POST", "/delete?file=cue.pdf"),
        request("POST", "/", withBody(formBody("pack.zip", zip))),
        request("GET", "/list?type=docs"),
        request("GET", "/Library/Application%20Support/Ostrella/Images/"),
    });
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(answers[0].body, "show.ostrella\n");
    EXPECT_EQ(answers[1].status, 200);
    EXPECT_TRUE(answers[1].body.contains("<a href=\"cue.pdf\">cue.pdf</a>"));
    EXPECT_EQ(answers[2].status, 206);
    EXPECT_EQ(answers[2].body, "1.4");
    EXPECT_EQ(answers[3].body, pdf);
    EXPECT_EQ(answers[3].headers["Content-Disposition"].toString(), "attachment; filename=\"cue.pdf\"");

    QByteArray archive = answers[4].body;
    QBuffer buffer(&archive);
    buffer.open(QIODevice::ReadOnly);
    QStringList entries;
    ZipArchiveReader::readEntries(buffer, [&entries](const ZipArchiveReader::Entry& entry) {
        entries << entry.storedName;
        return true;
    });
    EXPECT_EQ(entries, QStringList({"cue.pdf", "show.ostrella"}));

    EXPECT_EQ(answers[5].body, "show.ostrella\n");
    EXPECT_EQ(answers[7].body, "plan.pdf\n");
    EXPECT_EQ(read(folders_.images() + "/outside.png"), "png");
    EXPECT_TRUE(answers[8].body.contains("<a href=\"outside.png\">outside.png</a>"));
    EXPECT_FALSE(QFile::exists(folders_.documents() + "/pack.zip"));
}

TEST_F(FileServerHTTPTest, RefusesMissingAndWrongLoginsAndThrottlesAGuessingStorm)
{
    write(folders_.documents() + "/a.pdf");
    EXPECT_EQ(send({request("GET", "/list?type=docs", {{"auth", false}})})[0].status, 401);
    const Answer challenge = send({request("GET", "/", {{"auth", false}})})[0];
    EXPECT_TRUE(challenge.headers["WWW-Authenticate"].toString().startsWith("Digest realm=\"Ostrella File Browser\""));
    EXPECT_TRUE(challenge.body.isEmpty());
    EXPECT_EQ(send({request("GET", "/list?type=docs")}, kPassword, "ostrella")[0].status, 401);

    QJsonArray storm;
    for (int i = 0; i < 14; ++i)
        storm.append(request("GET", "/list?type=docs", {{"new_connection", true}}));
    const std::vector<Answer> guesses = send(storm, kWrongPassword);
    EXPECT_EQ(guesses.front().status, 401);
    EXPECT_EQ(guesses.back().status, 429);
    EXPECT_TRUE(guesses.back().body.startsWith("Too many failed logins")) << guesses.back().body.toStdString();
    // The door opens again after a short delay for the right password.
    int status = 0;
    for (int attempt = 0; attempt < 20 && status != 200; ++attempt) {
        status = send({request("GET", "/list?type=docs")})[0].status;
        if (status != 200)
            QThread::msleep(500);
    }
    EXPECT_EQ(status, 200);
}

// An address past its free failures waits a doubling delay: a login it sends meanwhile is
// refused unchecked with a page, and a Retry-After header, that say how long is left.
TEST_F(FileServerHTTPTest, ALoginRefusedUncheckedSaysHowLongItsDelayStillRuns)
{
    const QJsonObject wrong{{"auth", false}, {"new_connection", true},
        {"headers",
            QJsonObject{{"Authorization",
                QString::fromLatin1(
                    digestAuthorization(QByteArray(64, 'a'), "GET", "/list?type=docs", kWrongPassword))}}}};
    for (const Answer& answer :
        send({request("GET", "/list?type=docs", wrong), request("GET", "/list?type=docs", wrong),
            request("GET", "/list?type=docs", wrong), request("GET", "/list?type=docs", wrong)}))
        ASSERT_EQ(answer.status, 401) << "the free failures and one after them are checked";
    // Each further failure doubles the delay: 1 s, 2 s, then 4 s.
    QElapsedTimer sinceLastFailure;
    for (const int delayMs : {1100, 2100}) {
        QThread::msleep(delayMs);
        ASSERT_EQ(send({request("GET", "/list?type=docs", wrong)})[0].status, 401);
        sinceLastFailure.start();
    }
    const Answer refused = send({request("GET", "/list?type=docs", wrong)})[0];
    if (refused.status != 429 && sinceLastFailure.elapsed() >= 4000)
        GTEST_SKIP() << "the machine stalled past the 4 s delay between two requests";
    EXPECT_EQ(refused.status, 429);
    const int retryAfter = refused.headers["Retry-After"].toString().toInt();
    EXPECT_GE(retryAfter, 1);
    EXPECT_LE(retryAfter, 4);
    EXPECT_TRUE(refused.body.contains(QByteArray("Try again in ") + QByteArray::number(retryAfter) + " second"))
        << refused.body.toStdString();
}

// The operator mistypes once, then others guess from many addresses and spend the shared
// budget: the operator's right passcode is checked and answered at once while they guess.
TEST_F(FileServerHTTPTest, GuessingFromManyAddressesStaysSlowAndNeverKeepsTheOperatorOut)
{
    write(folders_.documents() + "/a.pdf");
    const QJsonObject fromOperator{{"source", "127.0.2.1"}};
    EXPECT_EQ(send({request("GET", "/list?type=docs", fromOperator)}, kWrongPassword)[0].status, 401);

    constexpr int kGuesses = 3000;
    constexpr int kAddresses = 200;
    QJsonArray guesses;
    for (int i = 0; i < kGuesses; ++i) {
        const QString source = QStringLiteral("127.0.1.%1").arg(i % kAddresses + 1);
        guesses.append(request("GET", "/list?type=docs", {{"new_connection", true}, {"source", source}}));
    }
    QElapsedTimer clock;
    clock.start();
    QProcess storm;
    startClient(storm, guesses, kWrongPassword);
    // Once the budget is spent, a new address is refused unchecked.
    int newcomerStatus = 0;
    for (int newcomer = 1; newcomer <= 50 && newcomerStatus != 429; ++newcomer) {
        const QJsonObject from{{"source", QStringLiteral("127.0.3.%1").arg(newcomer)}};
        newcomerStatus = send({request("GET", "/list?type=docs", from)}, kWrongPassword)[0].status;
    }
    EXPECT_EQ(newcomerStatus, 429);

    const Answer operatorLogin = send({request("GET", "/list?type=docs", fromOperator)})[0];
    RecordProperty("operator_login_ms", int(clock.elapsed()));
    EXPECT_EQ(storm.state(), QProcess::Running) << "the operator came while the others guessed";
    EXPECT_EQ(operatorLogin.status, 200);
    EXPECT_EQ(operatorLogin.body, "a.pdf\n");

    const std::vector<Answer> answers = answersOf(storm, kGuesses);
    const qint64 stormSeconds = clock.elapsed() / 1000 + 1;
    const auto checked = std::count_if(answers.begin(), answers.end(), [](const Answer& a) { return a.status == 401; });
    const auto refused = std::count_if(answers.begin(), answers.end(), [](const Answer& a) { return a.status == 429; });
    EXPECT_EQ(checked + refused, kGuesses);
    EXPECT_LE(checked,
        LoginThrottle::kFreeFailures
            * (LoginThrottle::kFailedCheckBurst + LoginThrottle::kFailedChecksPerSecond * stormSeconds));
}

// Clients asking for ever new pages without credentials get a challenge each. The operator
// answers a challenge of theirs as a person types, seconds later, and is let in; a right
// password under a nonce the server does not know gets a fresh challenge marked stale, which a
// browser answers without asking anyone, and is no failed login.
TEST_F(FileServerHTTPTest, ARightPasswordGetsInWhileAFloodOfChallengesRuns)
{
    write(folders_.documents() + "/a.pdf");
    const LogCapture log;
    const ChallengeFlood flood(server_.port(), 4, 8, 2000000, std::chrono::seconds(120));
    ASSERT_TRUE(waitUntil([&flood] { return flood.challenges() > 2000; }, std::chrono::seconds(60)));
    const int challengesBefore = flood.challenges();
    const Answer typed = send({request("GET", "/list?type=docs", {{"answer_after", 3}, {"source", "127.0.2.9"}})})[0];
    EXPECT_GT(flood.challenges(), challengesBefore) << "the flood ran while the operator typed";
    EXPECT_EQ(typed.status, 200);
    EXPECT_EQ(typed.body, "a.pdf\n");
    EXPECT_FALSE(log.contains("failed login"));

    struct Case {
        const char* name;
        QByteArray password;
        bool stale;
    };
    const QByteArray unknownNonce = QByteArray(64, 'a');
    for (const Case& c : {Case{"right", kPassword, true}, Case{"wrong", kWrongPassword, false}}) {
        const QJsonObject headers{{"Authorization",
            QString::fromLatin1(digestAuthorization(unknownNonce, "GET", "/list?type=docs", c.password))}};
        const Answer answer = send({request("GET", "/list?type=docs", {{"auth", false}, {"headers", headers}})})[0];
        EXPECT_EQ(answer.status, 401) << c.name;
        EXPECT_EQ(answer.headers["WWW-Authenticate"].toString().contains("stale=true"), c.stale) << c.name;
        EXPECT_EQ(log.contains("failed login"), !c.stale) << c.name;
    }
}

TEST_F(FileServerHTTPTest, ParallelUploadsWithTheRightPasswordAreAllStored)
{
    const LogCapture log;
    constexpr int kUploads = 30;
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < kUploads; ++i) {
        const QByteArray name = "upload-" + QByteArray::number(i) + ".pdf";
        clients.push_back(std::make_unique<QProcess>());
        // As browsers do, six connections each: the folder's page first, which brings the
        // login, then the form.
        const QString source = QStringLiteral("127.0.8.%1").arg(i / 6 + 1);
        QJsonObject upload = withBody(formBody(name, name));
        upload["source"] = source;
        startClient(
            *clients.back(), {request("GET", "/Documents/", from(source)), request("POST", "/Documents/", upload)});
    }
    for (int i = 0; i < kUploads; ++i) {
        const QByteArray name = "upload-" + QByteArray::number(i) + ".pdf";
        const std::vector<Answer> answers = answersOf(*clients[size_t(i)], 2);
        EXPECT_EQ(answers[0].status, 200) << i;
        EXPECT_EQ(answers[1].status, 200) << i << answers[1].headers["error"].toString().toStdString();
        EXPECT_EQ(read(folders_.documents() + "/" + name), name) << i;
    }
    EXPECT_FALSE(log.contains("failed login"));
}

// Guessers from a pool of addresses keep coming back, so the budget they cannot spend is kept
// for a device that has not logged in yet: it is let in at once, not after the guessers' turns.
// Each guessing thread has four addresses, so it comes back to each within the second the
// server remembers a refusal however slow the machine; a pool it took longer to go round would
// look like ever new devices, which share the budget with the one let in.
TEST_F(FileServerHTTPTest, ANewDeviceGetsInWhileAPoolOfAddressesGuesses)
{
    write(folders_.documents() + "/a.pdf");
    constexpr int kGuessingThreads = 8;
    const GuessingClients guessers(server_.port(), 4 * kGuessingThreads, kGuessingThreads, std::chrono::seconds(60));
    ASSERT_TRUE(waitUntil([&guessers] { return guessers.refused() > 1000; }, std::chrono::seconds(30)))
        << "the guessers spend the budget";
    QElapsedTimer clock;
    clock.start();
    constexpr int kTries = 4;
    int status = 0;
    for (int attempt = 0; attempt < kTries && status != 200; ++attempt) {
        status = send({request("GET", "/list?type=docs", from("127.0.5.1"))})[0].status;
        if (status != 200)
            QThread::msleep(500);
    }
    RecordProperty("new_device_ms", int(clock.elapsed()));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(guessers.running()) << "the device came in while the others guessed";
}

// The devices that logged in are kept in the settings (their addresses, nothing secret): after
// a restart a known device is checked at once while guessers from ever new addresses spend the
// whole budget.
TEST_F(FileServerHTTPTest, ADeviceThatLoggedInStaysKnownAcrossARestart)
{
    write(folders_.documents() + "/a.pdf");
    const QString device = "127.0.5.2";
    ASSERT_EQ(send({request("GET", "/list?type=docs", from(device))})[0].status, 200);
    ASSERT_TRUE(waitUntil(
        [] { return UserDefaults::standard().hasValue(FileServer::kLoggedInSetting); }, std::chrono::seconds(10)));
    EXPECT_EQ(UserDefaults::standard().arrayForKey(FileServer::kLoggedInSetting).value_or(QVariantList()),
        QVariantList{device});
    server_.stop();
    startServer();

    QStringList fresh;
    for (int i = 0; i < 3000; ++i)
        fresh << QStringLiteral("127.0.%1.%2").arg(10 + i / 250).arg(i % 250 + 1);
    const auto storms = startGuessing(fresh, 1, 3000);
    int newcomerStatus = 0;
    for (int newcomer = 1; newcomer <= 50 && newcomerStatus != 429; ++newcomer)
        newcomerStatus = send(
            {request("GET", "/list?type=docs", from(QStringLiteral("127.0.3.%1").arg(newcomer)))}, kWrongPassword)[0]
                             .status;
    EXPECT_EQ(newcomerStatus, 429) << "the guessers spend the budget";
    EXPECT_EQ(send({request("GET", "/list?type=docs", from(device))})[0].status, 200);
    EXPECT_TRUE(anyRunning(storms));
    storms[0]->waitForFinished(kClientTimeoutMs);
}

// The devices kept across a restart are those that logged in last: a device that logged in
// first, long ago, and again after all the others is the last to give way to a new one.
TEST_F(FileServerHTTPTest, ADeviceThatLogsInAgainIsKeptLongestAcrossARestart)
{
    write(folders_.documents() + "/a.pdf");
    const QString device = "127.0.6.1";
    QStringList logins{device};
    for (int other = 2; other <= LoginThrottle::kMaxLoggedIn; ++other)
        logins << QStringLiteral("127.0.6.%1").arg(other);
    logins << device;
    QJsonArray requests;
    for (const QString& source : logins)
        requests.append(request("GET", "/list?type=docs", {{"new_connection", true}, {"source", source}}));
    for (const Answer& answer : send(requests))
        ASSERT_EQ(answer.status, 200);
    const auto kept
        = [] { return UserDefaults::standard().arrayForKey(FileServer::kLoggedInSetting).value_or(QVariantList()); };
    ASSERT_TRUE(waitUntil([&kept] { return kept().size() == LoginThrottle::kMaxLoggedIn; }));
    server_.stop();
    startServer();

    const QString newcomer = "127.0.7.1";
    ASSERT_EQ(send({request("GET", "/list?type=docs", from(newcomer))})[0].status, 200);
    ASSERT_TRUE(waitUntil([&kept, &newcomer] { return kept().contains(newcomer); }));
    EXPECT_TRUE(kept().contains(device)) << "the device that logged in last but one is kept";
}

// Addresses holding many connections reconnect as fast as the server drops their unfinished
// heads; a slow link holding one connection sends its head over seconds (a good part of them
// may pass in the queue of connections not yet accepted) and is answered.
TEST_F(FileServerHTTPTest, ASlowHeadFromOneConnectionIsAnsweredDuringAReconnectFlood)
{
    const SlowClients slow(server_.port(), 200, 8, kTrickle);
    ASSERT_TRUE(waitUntil([&slow] { return slow.reopened() > 200 * 8; }, std::chrono::seconds(30)))
        << "the heads of the slow clients fill the server and keep turning over";
    const int reopenedBefore = slow.reopened();
    const QByteArray status = statusOfHeadSentOver(server_.port(), inet_addr("127.0.4.1"), std::chrono::seconds(6),
        std::chrono::milliseconds(kClientTimeoutMs / 2), "GET /list?type=docs HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    RecordProperty("reconnects_while_the_head_came", slow.reopened() - reopenedBefore);
    EXPECT_EQ(status.left(12).toStdString(), "HTTP/1.1 401");
}

TEST_F(FileServerHTTPTest, IdleConnectionsFromOneAddressCannotCrowdOthersOut)
{
    write(folders_.documents() + "/a.pdf");
    constexpr int kIdleConnections = 80;
    std::vector<int> idle;
    for (int i = 0; i < kIdleConnections; ++i) {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        source.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(server_.port());
        ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof source), 0);
        ::connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server);
        ::send(socket, "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);
        idle.push_back(socket);
    }
    EXPECT_EQ(send({request("GET", "/list?type=docs")})[0].body, "a.pdf\n");
    for (const int socket : idle)
        ::close(socket);
}

// A browser keeps its connections open after their answers; a second browser on the same
// computer (or the transfer program beside it) opens its own from the same address.
TEST_F(FileServerHTTPTest, ASecondBrowserOnOneComputerGetsInBesideTheFirstsIdleConnections)
{
    write(folders_.documents() + "/a.pdf");
    constexpr int kFirstBrowsersConnections = 8;
    std::vector<int> firstBrowser;
    for (int i = 0; i < kFirstBrowsersConnections; ++i) {
        const int socket = connectToLoopback(server_.port());
        ASSERT_GE(socket, 0);
        firstBrowser.push_back(socket);
        const QByteArray status = answerHeadOn(socket, "GET /list?type=docs HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        ASSERT_TRUE(status.startsWith("HTTP/1.1 401")) << "connection " << i << ": " << status.toStdString();
    }
    const Answer second = send({request("GET", "/list?type=docs")})[0];
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(second.body, "a.pdf\n");
    for (const int socket : firstBrowser)
        ::close(socket);
}

TEST_F(FileServerHTTPTest, SlowClientsFromManyAddressesCannotStallTheServer)
{
    write(folders_.documents() + "/a.pdf");
    constexpr int kAddresses = 40;
    constexpr int kConnectionsEach = 12;
    const SlowClients slow(server_.port(), kAddresses, kConnectionsEach, kTrickle);
    ASSERT_TRUE(waitUntil([&slow] { return slow.reopened() > kAddresses; }, std::chrono::seconds(10)))
        << "the server drops what one address holds past its share";
    QThread::sleep(1);
    QElapsedTimer clock;
    clock.start();
    const Answer answer = send({request("GET", "/list?type=docs")})[0];
    RecordProperty("answer_ms", int(clock.elapsed()));
    EXPECT_EQ(answer.body, "a.pdf\n");
    EXPECT_LT(clock.elapsed(), kHeldAnswerMs) << "answered at once, not after the slow clients";
}

TEST_F(FileServerHTTPTest, ManySlowConnectionsCostTheServerNoThreads)
{
    constexpr int kAddresses = 64;
    constexpr int kConnectionsEach = 8;
    // Beside the server's own few: the slow clients' thread, and Qt's.
    constexpr int kOtherThreads = 4;
    const int before = threadsOfThisProcess();
    const SlowClients slow(server_.port(), kAddresses, kConnectionsEach, kTrickle);
    ASSERT_TRUE(waitUntil([&slow] { return slow.open() == kAddresses * kConnectionsEach; }, std::chrono::seconds(20)));
    int most = 0;
    for (int sample = 0; sample < 10; ++sample) {
        most = std::max(most, threadsOfThisProcess());
        QThread::msleep(100);
    }
    RecordProperty("threads_with_512_slow_connections", most);
    EXPECT_LE(most - before, kOtherThreads) << "threads for 512 slow connections";
}

TEST_F(FileServerHTTPTest, TricklingHeadsFromManyAddressesKeepNoOneOut)
{
    write(folders_.documents() + "/a.pdf");
    constexpr int kAddresses = 200;
    constexpr int kConnectionsEach = 8;
    const SlowClients slow(server_.port(), kAddresses, kConnectionsEach, kTrickle);
    ASSERT_TRUE(
        waitUntil([&slow] { return slow.reopened() > kAddresses * kConnectionsEach; }, std::chrono::seconds(30)))
        << "the heads of the slow clients fill the server and keep turning over";
    QElapsedTimer clock;
    clock.start();
    const Answer answer = send({request("GET", "/list?type=docs")})[0];
    RecordProperty("answer_ms", int(clock.elapsed()));
    EXPECT_EQ(answer.body, "a.pdf\n");
    EXPECT_LT(clock.elapsed(), kClientTimeoutMs / 2) << "answered while the trickle runs, not after it";
}

TEST_F(FileServerHTTPTest, HostileRequestsChangeNothingAndTheServerKeepsAnswering)
{
    write(folders_.library() + "/Preferences/settings.plist", "settings");
    QTemporaryDir outside;
    write(outside.path() + "/private.pdf", "private");
    QFile::link(outside.path() + "/private.pdf", folders_.documents() + "/link.pdf");
    const QJsonObject crossSite{{"Origin", "http://evil.example"}};
    const QJsonObject crossReferer{{"Referer", "http://evil.example/page"}};
    const QJsonObject hugeHeader{{"headers", QJsonObject{{"X-Filler", QString(200000, 'h')}}}};
    const std::vector<Answer> answers = send({
        request("GET", "/Documents/../Library/Preferences/settings.plist"),
        request("GET", "/Documents/%2e%2e/Library/Preferences/settings.plist"),
        request("GET", "/Documents/%2E%2E%2FLibrary%2FPreferences%2Fsettings.plist"),
        request("GET", "/Documents/..%5C..%5CLibrary/Preferences/settings.plist"),
        request("GET", "/Library/Preferences/"),
        request("GET", "/Documents/link.pdf"),
        request("POST", "/Documents/", withBody(formBody("cross.pdf", "x"), crossSite)),
        request("POST", "/delete?file=link.pdf", {{"headers", crossReferer}}),
        request("GET", "/delete?file=link.pdf"),
        request("POST", "/", withBody(formBody("../../escape.pdf", "x"))),
        request("PUT", "/Documents/x.pdf"),
        request("GET", "/", hugeHeader),
        request("GET", "/list?type=all", {{"new_connection", true}}),
    });
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(answers[i].status, 404) << i;
    EXPECT_EQ(answers[6].status, 403);
    EXPECT_EQ(answers[7].status, 403);
    EXPECT_EQ(answers[8].status, 405);
    EXPECT_EQ(answers[9].status, 400) << "a refused name is answered as an error";
    EXPECT_EQ(answers[10].status, 405);
    EXPECT_TRUE(answers[11].status == 431 || answers[11].status == 413 || answers[11].status == 0)
        << answers[11].status;
    EXPECT_EQ(answers[12].status, 404); // an empty list: the server still answers

    EXPECT_FALSE(QFile::exists(folders_.documents() + "/cross.pdf"));
    EXPECT_TRUE(QFileInfo(folders_.documents() + "/link.pdf").isSymLink());
    EXPECT_EQ(read(outside.path() + "/private.pdf"), "private");
    EXPECT_FALSE(QFile::exists(folders_.home() + "/escape.pdf"));
    EXPECT_FALSE(QFile::exists(folders_.documents() + "/escape.pdf"));
}

TEST_F(FileServerHTTPTest, TheConsolesOwnFilesAreNeitherReplacedNorDeleted)
{
    const QString autosave = folders_.projects() + "/Ostrella-Autosave.ostrella";
    const QStringList own{autosave, folders_.projects() + "/Ostrella-Autosave (damaged 2026-12-14 101530).ostrella",
        folders_.projects() + "/Ostrella-Autosave (damaged 2026-12-14 101530 2).ostrella",
        folders_.home() + "/" + DataHomeLock::kLockFileName, folders_.preferences() + "/" + UserDefaults::fileName()};
    for (const QString& path : own)
        write(path, "the console's");
    QJsonArray requests;
    for (const QString& path : own) {
        const QByteArray name = QFileInfo(path).fileName().toUtf8();
        requests.append(request("POST", "/Documents/Ostrella/", withBody(formBody(name, "replaced"))));
        requests.append(request("POST", "/", withBody(formBody("pack.zip", zipOf({{"a.pdf", "a"}, {name, "x"}})))));
        requests.append(request("POST", "/delete?file=" + QUrl::toPercentEncoding(name)));
    }
    const std::vector<Answer> answers = send(requests);
    for (size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].status, 400) << i;
        EXPECT_TRUE(answers[i].body.contains("It is never replaced or deleted from here.")) << i;
    }
    for (const QString& path : own)
        EXPECT_EQ(read(path), "the console's") << path.toStdString();
    EXPECT_FALSE(QFile::exists(folders_.documents() + "/a.pdf")) << "nothing of a refused archive is unpacked";
    EXPECT_TRUE(QDir(folders_.projects()).entryList({".ostrella-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A client keeps answering with the nonce it has until the server calls it stale: after a
// restart of the server, or once the nonce has lived its time. An upload sent under such a
// nonce is refused from its head with a fresh challenge, and the client sends it again under
// the fresh nonce: the challenge must reach a client that reads only after sending the body.
TEST_F(FileServerHTTPTest, AnUploadUnderAStaleNonceIsAskedAgainAndStored)
{
    const QByteArray name = "big.pdf";
    const QByteArray bytes(8 * 1024 * 1024, 'x');
    const QByteArray earlierRunsNonce = QByteArray(64, 'a');
    const QJsonObject upload = withBody(formBody(name, bytes),
        {{"Authorization",
            QString::fromLatin1(digestAuthorization(earlierRunsNonce, "POST", "/Documents/", kPassword))}});
    const std::vector<Answer> answers = send({request("POST", "/Documents/", upload)});
    EXPECT_EQ(answers[0].status, 200) << answers[0].headers["error"].toString().toStdString();
    EXPECT_EQ(read(folders_.documents() + "/" + name), bytes);
}

// A client program that asks leave before sending its body hears a refusal before it sends it.
TEST_F(FileServerHTTPTest, AnUploadWaitingForLeaveIsRefusedBeforeItsBodyIsSent)
{
    const QByteArray status = statusOfHeadSentOver(server_.port(), inet_addr("127.0.4.2"), std::chrono::milliseconds(0),
        std::chrono::seconds(5),
        "POST /Documents/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\nExpect: 100-continue\r\n\r\n");
    EXPECT_EQ(status.left(12).toStdString(), "HTTP/1.1 401");
}

// The body of a refused request is read only to let the client hear the refusal: it must come
// by the head's deadline, so that clients without the password cannot hold connections by
// trickling bodies.
TEST_F(FileServerHTTPTest, ARefusedRequestsTricklingBodyIsDroppedAtTheHeadsDeadline)
{
    const int socket = connectFromLoopback(inet_addr("127.0.4.3"), server_.port());
    const QByteArray head = "POST /Documents/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n";
    ASSERT_EQ(::send(socket, head.constData(), size_t(head.size()), MSG_NOSIGNAL), head.size());
    // Well past the deadline, so that only a connection held for good is left open.
    QElapsedTimer clock;
    clock.start();
    bool open = true;
    while (open && clock.elapsed() < 6 * kHeldAnswerMs) {
        open = ::send(socket, "x", 1, MSG_NOSIGNAL) == 1;
        pollfd dropped{socket, POLLRDHUP, 0};
        open = open && ::poll(&dropped, 1, int(std::chrono::milliseconds(kTrickle).count())) == 0;
    }
    ::close(socket);
    EXPECT_FALSE(open) << "the trickling body held its connection";
}
} // namespace
