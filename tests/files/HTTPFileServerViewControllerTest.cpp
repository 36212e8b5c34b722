/*
 * Drives the HTTP file server's screen, the panel that presents it and the address text it shows.
 * The screen tests type passwords and press buttons as a user would, then read the password store,
 * the recorded alerts and the posted notifications. The panel tests follow a sheet from opening to
 * closing, with and without a running server.
 */
#include "files/HTTPFileServerViewController.h"

#include "PostRecorder.h"
#include "files/FileServerAddressText.h"
#include "files/FileServerPassword.h"
#include "files/FileTransferPanel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordStore.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "sharing/FileServer.h"
#include "sharing/FileSharingNotifications.h"
#include "show/NotificationNames.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Reads the store itself, not the screen, so a test sees what was really saved; nullopt means no
// password was found.
std::optional<QString> storedPassword()
{
    return PasswordStore::standard().password(FileServer::kPasswordService, FileServer::kPasswordAccount);
}

class HTTPFileServerViewControllerTest : public ::testing::Test {
protected:
    HTTPFileServerViewControllerTest()
    {
        // Set before the screen appears so that it begins with a random passcode, whatever an
        // earlier test left in the shared defaults. Port 0 has the system pick a free port once a
        // server starts.
        UserDefaults::standard().setBool(FileServerPassword::kUsingCustomPasswordKey, false);
        screen_.setPort(0);
        screen_.viewWillAppear(false);
    }

    // Types `text` into the password field after tapping it, and presses Return.
    void enterPassword(const QString& text)
    {
        // Asks the delegate first, as a tap on the field does, so the screen's handling of the
        // start of editing runs before the text changes.
        TextField* field = screen_.passwordField();
        field->delegate()->textFieldShouldBeginEditing(field);
        field->setText(text);
        field->pressReturn();
    }

    QTemporaryDir home_;
    FakeAlertPresenter alerts_;
    HTTPFileServerViewController screen_{home_.path()};
};

TEST_F(HTTPFileServerViewControllerTest, PasswordsOfFourToTwentySixCharactersAreKept)
{
    const QString passcode = screen_.passwordField()->placeholderText();
    // Eight characters from the digits 2 to 9 and the small letters without i, l and o; 0 and 1 do
    // not occur either. In random mode the passcode stands as the field's placeholder, not as its
    // text.
    EXPECT_TRUE(QRegularExpression("^[2-9a-hjkmnp-z]{8}$").match(passcode).hasMatch()) << passcode.toStdString();
    EXPECT_EQ(storedPassword(), passcode);

    enterPassword(QString(26, 'p'));
    EXPECT_EQ(storedPassword(), QString(26, 'p'));
    EXPECT_TRUE(screen_.password().usingCustomPassword());
    EXPECT_TRUE(alerts_.alertsShown().empty());

    // One character too many and one too few, 27 and 3 against the allowed 4 to 26. Alerts are
    // cleared in each round so that the one found belongs to this entry.
    for (const QString& wrong : {QString(27, 'p'), QString("abc")}) {
        alerts_.clear();
        enterPassword(wrong);
        ASSERT_NE(alerts_.lastAlert(), nullptr);
        EXPECT_EQ(alerts_.lastAlert()->title(), "Invalid Password");
        EXPECT_TRUE(screen_.passwordField()->text().isEmpty());
    }
    // A wrong custom password falls back to a new random passcode.
    EXPECT_FALSE(screen_.password().usingCustomPassword());
    EXPECT_EQ(storedPassword(), screen_.passwordField()->placeholderText());
}

TEST_F(HTTPFileServerViewControllerTest, EmptyingACustomPasswordSwitchesToRandomMode)
{
    enterPassword("stage-left");
    // Appearing again fills the field with the custom password, so the empty entry that follows
    // really removes one.
    screen_.viewWillAppear(false);
    EXPECT_EQ(screen_.passwordField()->text(), "stage-left");
    enterPassword("");
    EXPECT_FALSE(screen_.password().usingCustomPassword());
    EXPECT_EQ(screen_.passwordField()->placeholderText().size(), FileServerPassword::kPasscodeLength);
    EXPECT_FALSE(UserDefaults::standard().boolForKey(FileServerPassword::kUsingCustomPasswordKey));
}

TEST_F(HTTPFileServerViewControllerTest, StartAndConfirmedStopSwitchTheServerButNeverTheSenders)
{
    PostRecorder started(NotificationName::FileServerModeDidStart);
    PostRecorder ended(NotificationName::FileServerModeDidEnd);
    emit screen_.connectButton()->touchUpInside();
    EXPECT_TRUE(screen_.sharingEnabled());
    // The port reads 0 while no server runs and the system's choice once one does.
    EXPECT_NE(screen_.serverPort(), 0);
    EXPECT_EQ(screen_.connectButton()->currentTitle(), "Stop Server");
    EXPECT_FALSE(screen_.passwordField()->isEnabled());
    EXPECT_TRUE(screen_.displayInfo()->text().endsWith(QString("\nhttp://127.0.0.1:%1").arg(screen_.serverPort())));
    EXPECT_TRUE(started.posts.empty()) << "output goes on while files are shared";

    emit screen_.connectButton()->touchUpInside();
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    // Button 0 cancels and the server stays up; button 1 confirms the stop. The password field is
    // locked as long as the server runs.
    FakeAlertPresenter::tap(alerts_.lastAlert(), 0);
    EXPECT_TRUE(screen_.sharingEnabled());
    emit screen_.connectButton()->touchUpInside();
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
    EXPECT_FALSE(screen_.sharingEnabled());
    EXPECT_EQ(screen_.serverPort(), 0);
    EXPECT_EQ(screen_.connectButton()->currentTitle(), "Start Server");
    EXPECT_TRUE(screen_.passwordField()->isEnabled());
    EXPECT_TRUE(ended.posts.empty());
}

TEST(FileTransferPanelTest, ClosingAfterAVisualiserUploadAsksTheVisualiserToReload)
{
    QTemporaryDir home;
    FakeAlertPresenter alerts;
    PostRecorder reload(NotificationName::WYSIWYGContentsDidChange);
    QWidget window;
    window.resize(1024, 768);
    FileTransferPanel panel(home.path());
    panel.showFileTransfer(&window);
    ASSERT_NE(panel.screen(), nullptr);
    EXPECT_TRUE(QFileInfo(home.path() + "/Library/Application Support/Ostrella/HTML/template.html").isFile());
    // The port has to be set before the connection is switched on, or the server would start on
    // the screen's own port.
    panel.screen()->setPort(0);
    panel.screen()->toggleConnection();
    // Stands for an upload of visualiser files; the reload is posted once the panel has closed,
    // not at this point.
    NotificationCenter::defaultCenter().post(FileSharingNotification::WYSIWYGUpload);

    panel.screen()->navigationItem().rightBarButtonItem()->trigger();
    ASSERT_NE(alerts.lastAlert(), nullptr);
    EXPECT_EQ(alerts.lastAlert()->message(), "HTTP connections will be closed");
    EXPECT_EQ(alerts.lastAlert()->tag(), FileTransferPanel::kCloseConfirmationTag);
    FakeAlertPresenter::tap(alerts.lastAlert(), 0);
    EXPECT_NE(panel.screen(), nullptr) << "Cancel keeps the server";
    panel.cancelPanel();
    FakeAlertPresenter::tap(alerts.lastAlert(), 1);
    EXPECT_EQ(panel.screen(), nullptr);
    EXPECT_EQ(reload.posts.size(), 1u);

    // A second opening without an upload must not ask for another reload, so the count stays at 1:
    // the earlier upload is not remembered.
    panel.showFileTransfer(&window);
    panel.cancelPanel();
    EXPECT_EQ(reload.posts.size(), 1u);
}

TEST(FileTransferPanelTest, TheSheetStandsOverTheDimmedWindowUntilClosed)
{
    QTemporaryDir home;
    QWidget window;
    window.resize(1024, 768);
    FileTransferPanel panel(home.path());
    // A point near the corner of the 1024 by 768 window, outside the sheet, where childAt() finds
    // the backdrop itself. No server is started, so cancelPanel() closes without asking. The
    // second opening shows that the first left nothing behind.
    const QPoint besideTheSheet(10, 10);
    for (int opening = 0; opening < 2; ++opening) {
        panel.showFileTransfer(&window);
        QWidget* backdrop = window.childAt(besideTheSheet);
        ASSERT_NE(backdrop, nullptr) << "opening " << opening;
        EXPECT_EQ(backdrop->geometry(), window.rect());
        EXPECT_TRUE(backdrop->isAncestorOf(panel.sheet()));
        panel.cancelPanel();
        EXPECT_EQ(window.childAt(besideTheSheet), nullptr) << "closing takes the dimming away";
    }
}

TEST(FileServerAddressTextTest, NamesTheHostAndTheAddress)
{
    // Capitals become small, the apostrophe goes and spaces turn into hyphens. The comma turns
    // into a space that stays, which is why one stands before the last hyphen.
    EXPECT_EQ(FileServerAddressText::hostName("Stage's iPad, 2"), "stages-ipad -2");
    EXPECT_EQ(FileServerAddressText::text({{"en1", "10.0.0.7"}}, "Desk", 8080),
        "http://desk.local:8080\t\thttp://10.0.0.7:8080\n");
    // The address is the same as above, but eth9 does not count as the Wi-Fi interface where en1
    // does, so the text reports no connection.
    EXPECT_EQ(FileServerAddressText::text({{"eth9", "10.0.0.7"}}, "Desk", 8080), "Wifi: No Connection!\n");
}
} // namespace
