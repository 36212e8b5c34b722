/*
 * Runs the file server inside the test process and has a Python script work its upload form in a
 * real browser, then checks the printed page, the stored file and the screenshot. The page
 * resources, one existing document and the password are put in place before the server starts. The
 * test skips itself unless chromium is installed and loopback is the only network interface.
 */
#include "FileServerFixture.h"
#include "WaitUntil.h"
#include "platform/security/PasswordStore.h"
#include "sharing/FileServer.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <ifaddrs.h>

namespace {
constexpr int kBrowserTimeoutMs = 120000;

// Only loopback: the browser cannot reach anything else from here.
bool inPrivateNetwork()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool onlyLoopback = true;
    // getifaddrs may list one interface several times, once for each address, so every entry is
    // looked at; a single name other than "lo" makes the result false.
    for (ifaddrs* each = interfaces; each; each = each->ifa_next)
        onlyLoopback = onlyLoopback && QByteArray(each->ifa_name) == "lo";
    freeifaddrs(interfaces);
    return onlyLoopback;
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        // The path below the source folder is kept, so images/a.png lands in images/a.png under
        // the target; QFile::copy makes no folders, so they must exist first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

class BrowserPagesTest : public FileServerFixture {};

// The page's own form, in a real browser: log in, choose a file, press Upload, see it listed.
TEST_F(BrowserPagesTest, UploadWithThePageFormListsTheFile)
{
    if (QStandardPaths::findExecutable("chromium").isEmpty() || !inPrivateNetwork())
        GTEST_SKIP() << "needs Debian's chromium and a network namespace of its own";
    copyTree(QString(OSTRELLA_SOURCE_RESOURCES) + "/HTML", folders_.html());
    write(folders_.documents() + "/Running Order.pdf", QByteArray(2048, 'p'));
    PasswordStore::standard().setPassword(FileServer::kPasswordService, FileServer::kPasswordAccount, kPassword);
    FileServer server(folders_.home());
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_TRUE(server.startOn(loopback));
    QTemporaryDir work;
    write(work.path() + "/Cue Sheet.txt", "Act 1: house lights out\n");
    // Setting the variable keeps the screenshot after the run; the default path goes away with the
    // temporary folder.
    const QString picture = qEnvironmentVariable("OSTRELLA_WEB_SCREENSHOT", work.path() + "/web-files.png");

    QProcess browser;
    browser.start("/usr/bin/python3",
        {OSTRELLA_BROWSER_UPLOAD, QString::number(server.port()), kPassword, "/Documents/",
            work.path() + "/Cue Sheet.txt", picture});
    // The server makes its changes on this thread, so the wait has to keep the event loop running;
    // a blocking wait for the process would leave the upload unanswered.
    ASSERT_TRUE(waitUntil(
        [&browser] { return browser.state() == QProcess::NotRunning; }, std::chrono::milliseconds(kBrowserTimeoutMs)));
    const QString page = QString::fromUtf8(browser.readAllStandardOutput());
    ASSERT_EQ(browser.exitCode(), 0) << browser.readAllStandardError().toStdString();
    EXPECT_TRUE(page.contains("Cue Sheet.txt")) << page.toStdString();
    EXPECT_TRUE(page.contains("Running Order.pdf"));
    EXPECT_EQ(read(folders_.documents() + "/Cue Sheet.txt"), "Act 1: house lights out\n");
    EXPECT_TRUE(QFileInfo(picture).size() > 0);
}
} // namespace
