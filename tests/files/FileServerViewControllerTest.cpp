/*
 * Pairs with the file server screen as a client computer would and then unpairs it. pairing()
 * encodes the request and exchange() carries it over a TCP connection to the port the screen
 * serves on. The restart after unpairing waits on a clock that the test moves by hand.
 */
#include "files/FileServerViewController.h"

#include "FileServerFixture.h"
#include "files/FileTransferPairedView.h"
#include "files/PassCodeNumberView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

// The paired server's screen: the code shown, the paired computer's name once it paired over
// a loopback connection, and unpairing back to a new code with serving restarted.
namespace {
class FileServerViewControllerTest : public FileServerFixture {
protected:
    FileServerViewControllerTest() { UserDefaults::resetStandardForTesting(); }

    QByteArray exchange(const QByteArray& request)
    {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, screen_.port());
        client.write(request);
        QByteArray received;
        QElapsedTimer waited;
        waited.start();
        // Ends when the server closes the connection, or after 5 seconds with whatever has come.
        // The screen lives on this same thread, so processEvents() gives it its turn, and the wait
        // for the client is kept to 10 ms a round. The request written before the connection stood
        // is buffered by the socket until then.
        while (client.state() != QAbstractSocket::UnconnectedState && waited.elapsed() < 5000) {
            QCoreApplication::processEvents();
            client.waitForReadyRead(10);
            received += client.readAll();
        }
        return received + client.readAll();
    }

    static QByteArray pairing(const QString& code)
    {
        return PairedFileServerSession::encode({{"Message", ArchiveValue::fromString("RequestConnection")},
            {"ClientHostName", ArchiveValue::fromString("Desk-Laptop")}, {"Passcode", ArchiveValue::fromString(code)}});
    }

    // Declared before the screen, so it is in place when the screen is made and outlives it.
    ManualScreenTime time_;
    FileServerViewController screen_{folders_, QHostAddress::LocalHost};
};

TEST_F(FileServerViewControllerTest, PairsShowsTheComputerAndUnpairsToANewCode)
{
    screen_.viewWillAppear(false);
    const QString code = screen_.pCodeView()->code();
    EXPECT_EQ(code.size(), 4);
    EXPECT_TRUE(screen_.pCodeView()->isVisibleTo(screen_.view()));
    screen_.turnSharingOn();
    ASSERT_TRUE(screen_.isServing());

    EXPECT_FALSE(exchange(pairing(code)).isEmpty());
    EXPECT_TRUE(screen_.isPaired());
    EXPECT_TRUE(screen_.pairedView()->isVisibleTo(screen_.view()));
    EXPECT_EQ(screen_.pairedView()->machineLabel()->text(), "Desk-Laptop");

    emit screen_.pairedView()->unpairButton()->touchUpInside();
    EXPECT_FALSE(screen_.isPaired());
    EXPECT_FALSE(screen_.isServing());
    EXPECT_TRUE(screen_.pCodeView()->isVisibleTo(screen_.view()));
    EXPECT_FALSE(UserDefaults::standard().stringForKey("ClientMachine"));
    // Unpairing stops the server at once; serving resumes only when the restart delay has run out.
    time_.advance(FileServerViewController::kRestartDelay);
    EXPECT_TRUE(screen_.isServing());
    screen_.toggleSharing(false);
}
} // namespace
