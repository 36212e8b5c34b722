#pragma once

#include "files/FileServerPassword.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"

#include <QLabel>
#include <QMap>
#include <QPointer>

#include <memory>

class FileServer;
struct ListenFailure;
struct Notification;

// The "File Transfer" screen: starts and stops the file server, shows the addresses to type
// into a browser and the fixed user name, and shows (random passcode) or sets (custom
// password) the password.
class HTTPFileServerViewController : public ViewController, private TextFieldDelegate, private AlertViewDelegate {
    Q_OBJECT
public:
    // `home` is the folder the server shares (the parent of Documents).
    explicit HTTPFileServerViewController(QString home, QObject* parent = nullptr);
    ~HTTPFileServerViewController() override;

    bool sharingEnabled() const { return sharingOn_; }
    bool didLoadWYSIWYGFiles() const { return isWYSIWYG_; }
    quint16 serverPort() const;
    void toggleSharing(bool on);
    void turnOffSharing();
    void toggleConnection();
    // Installs the page template and its pictures from the bundle into the shared HTML folder.
    void copyHTMLResources() const;

    TextField* passwordField() const { return passwordField_; }
    Button* connectButton() const { return connectButton_; }
    QLabel* displayInfo() const { return displayInfo_; }
    FileServerPassword& password() { return password_; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Where the server listens; tests pick any free port.
    void setPort(quint16 port) { port_ = port; }

protected:
    void loadView() override;

private:
    bool textFieldShouldBeginEditing(TextField* field) override;
    bool textFieldShouldReturn(TextField* field) override;
    void textFieldDidEndEditing(TextField* field) override;
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;

    bool applyPasswordRules();
    void displayInfoUpdate();
    void showStoppedLook();
    void showRunningLook();
    void tellNotStarted(const ListenFailure& failure);

    const QString home_;
    quint16 port_;
    std::unique_ptr<FileServer> server_;
    FileServerPassword password_;
    QPointer<TextField> passwordField_;
    QPointer<Button> connectButton_;
    QPointer<QLabel> displayInfo_;
    bool sharingOn_ = false;
    QString originalString_;
    QMap<QString, QString> addresses_;
    bool isWYSIWYG_ = false;
};
