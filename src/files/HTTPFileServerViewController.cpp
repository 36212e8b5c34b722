/*
 * Runs a password form and a file server behind one button. toggleConnection() starts sharing at
 * once but asks before stopping, and both directions end in toggleSharing(), which creates or
 * destroys server_. The password field is locked while the server runs, and the Start and Done
 * buttons are locked while the password is edited, so the two activities do not overlap through
 * the screen. A failed start goes back through turnOffSharing(), so that the look and the flag
 * agree again before the alert appears.
 */
#include "files/HTTPFileServerViewController.h"

#include "files/FileServerAddressText.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/DeviceName.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/security/PasswordStore.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "sharing/FileServer.h"
#include "sharing/FileSharingNotifications.h"
#include "sharing/SharedFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>

#include <arpa/inet.h>

namespace {
const QString kTitle = QStringLiteral("File Transfer");
const QString kStartTitle = QStringLiteral("Start Server");
const QString kStopTitle = QStringLiteral("Stop Server");
const QString kConfirmTitle = QStringLiteral("Confirm");
const QString kConfirmMessage = QStringLiteral("HTTP connections will be closed");
const QString kInvalidTitle = QStringLiteral("Invalid Password");
const QString kInvalidMessage = QStringLiteral("Passwords must be between 4 and 26 characters in length");
const QString kPortInUseTitle = QStringLiteral("Port In Use");
// The placeholder takes the port number in tellNotStarted().
const QString kPortInUseMessage
    = QStringLiteral("Port %1 is in use by another program, so the file server cannot start. Quit that program "
                     "and start the server again.");
const QString kNotStartedTitle = QStringLiteral("Server Not Started");
const QString kBundleHTMLFolder = QStringLiteral("HTML");
constexpr int kOkButtonIndex = 1;
// Both side margins give way and the top one does not, so a control stays centred at a fixed
// distance from the top when the view is resized.
const int kCentredTop
    = Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleBottomMargin;

QString text(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}

void styleButton(Button* button, const QString& title, const QString& normal, const QString& down)
{
    button->setTitle(text(title));
    button->setBackgroundImage(Image::named(normal));
    button->setBackgroundImage(Image::named(down), Button::Highlighted);
}

// Copies every file below `from` whose name passes `wanted` to the same place below `to`.
void copyTree(const QString& from, const QString& to, const std::function<bool(const QFileInfo&)>& wanted)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        // Links are left out even when the filter accepts their name, so only real files reach the
        // target.
        if (!wanted(file) || file.isSymLink())
            continue;
        // The path relative to the source root keeps subfolders: with the root "/b/HTML", the file
        // "/b/HTML/images/a.png" lands in "images/a.png" below the target.
        const QString target = to + "/" + QDir(from).relativeFilePath(file.absoluteFilePath());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy() refuses to overwrite, so an older copy has to go first or it would stay in
        // place.
        QFile::remove(target);
        QFile::copy(file.absoluteFilePath(), target);
    }
}
} // namespace

HTTPFileServerViewController::HTTPFileServerViewController(QString home, QObject* parent)
    : ViewController(parent)
    , home_(std::move(home))
    , port_(FileServer::kPort)
    , password_(PasswordStore::standard(), UserDefaults::standard())
{
    setTitle(text(kTitle));
}

HTTPFileServerViewController::~HTTPFileServerViewController()
{
    // The observer's lambda captures this object, so it must be gone before the object is.
    NotificationCenter::defaultCenter().removeObserver(this);
    server_.reset();
    password_.forget();
}

quint16 HTTPFileServerViewController::serverPort() const
{
    // Asks the running server rather than port_; 0 means that no server exists.
    return server_ ? server_->port() : 0;
}

void HTTPFileServerViewController::loadView()
{
    auto* root = new View(QRect(0, 0, 540, 576));
    root->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    auto* background = new ImageView(Image::named("darkgrey_bg.png"), root);
    View::setFrameOf(background, root->rect());
    Autoresizing::setMask(background, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // Controls are placed around the middle, each starting half its width to the left. With a
    // width of 540 the middle is 270, so the 274 wide password field runs from 133 to 407.
    const int cx = root->width() / 2;

    passwordField_ = new TextField(QRect(cx - 137, 130, 274, 32), root);
    passwordField_->setFont(Fonts::system(17));
    passwordField_->setTextColor(Qt::black);
    passwordField_->setBackgroundColor(Qt::white);
    passwordField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    passwordField_->setSecureTextEntry(true);
    passwordField_->setAlignment(Qt::AlignCenter);
    passwordField_->setDelegate(this);
    Autoresizing::setMask(passwordField_, kCentredTop);

    auto* passwordLabel = new Label(QRect(cx - 128, 96, 256, 20), root);
    passwordLabel->setText(text("Password"));
    passwordLabel->setFont(Fonts::boldSystem(16));
    passwordLabel->setTextColor(Qt::white);
    passwordLabel->setAutoresizingMask(kCentredTop);

    auto* userLabel = new Label(QRect(cx - 128, 56, 256, 30), root);
    userLabel->setText(text("Server username is Ostrella"));
    userLabel->setFont(Fonts::boldSystem(12));
    userLabel->setTextColor(Qt::gray);
    userLabel->setTextAlignment(Qt::AlignCenter);
    userLabel->setAutoresizingMask(kCentredTop);

    connectButton_ = new Button(QRect(cx - 138, 194, 276, 56), root);
    connectButton_->setTitleFont(Fonts::boldSystem(20));
    connectButton_->setTitleColor(Qt::white);
    connectButton_->setTitleShadowColor(Qt::black);
    connectButton_->setTitleShadowOffset(QPointF(0, -1));
    connectButton_->setAutoresizingMask(kCentredTop);
    connect(connectButton_, &Button::touchUpInside, this, &HTTPFileServerViewController::toggleConnection);

    displayInfo_ = new QLabel(root);
    View::setFrameOf(displayInfo_, QRect(cx - 138, 280, 276, 130));
    displayInfo_->setFont(Fonts::boldSystem(18));
    displayInfo_->setStyleSheet("color: white; background: transparent;");
    displayInfo_->setAlignment(Qt::AlignCenter);
    displayInfo_->setWordWrap(true);
    // Stays hidden until a server has started, as there is no address to show before that.
    displayInfo_->hide();
    Autoresizing::setMask(displayInfo_, kCentredTop);

    setView(root);
    // Comes last because it styles the button and the field created above.
    showStoppedLook();
}

void HTTPFileServerViewController::viewWillAppear(bool)
{
    // Makes sure that loadView() has run, since the password field is used below.
    view();
    // Listens just while the screen is visible; viewWillDisappear() ends it. The flag is not
    // cleared again, so one upload counts until this controller is destroyed.
    NotificationCenter::defaultCenter().addObserver(
        FileSharingNotification::WYSIWYGUpload, nullptr, [this] { isWYSIWYG_ = true; }, this);
    passwordField_->setText(password_.appear());
    // The field hides what is typed, so the random passcode is shown as the placeholder, where it
    // can be read. A custom password leaves the placeholder empty.
    passwordField_->setPlaceholderText(password_.usingCustomPassword() ? QString() : password_.passcode());
}

void HTTPFileServerViewController::viewWillDisappear(bool)
{
    // The field is null if the view was never loaded, and a close can still come through here.
    if (passwordField_)
        passwordField_->resignFirstResponder();
    NotificationCenter::defaultCenter().removeObserver(this);
}

bool HTTPFileServerViewController::textFieldShouldBeginEditing(TextField* field)
{
    // Saved before the field is cleared, because finishEditing() needs the earlier text to judge
    // the edit.
    originalString_ = field->text();
    if (password_.usingCustomPassword())
        field->setPlaceholderText(QString());
    field->clear();
    // Closing the screen or starting the server has to wait until the edit is finished;
    // textFieldDidEndEditing() enables both buttons again.
    if (BarButtonItem* done = navigationItem().rightBarButtonItem())
        done->setEnabled(false);
    connectButton_->setEnabled(false);
    return true;
}

bool HTTPFileServerViewController::textFieldShouldReturn(TextField*)
{
    return applyPasswordRules();
}

void HTTPFileServerViewController::textFieldDidEndEditing(TextField*)
{
    // Checks here as well as on Return, so that leaving the field in another way does not skip the
    // rules.
    applyPasswordRules();
    if (BarButtonItem* done = navigationItem().rightBarButtonItem())
        done->setEnabled(true);
    connectButton_->setEnabled(true);
    // Cleared after the check above, which still reads it.
    originalString_.clear();
}

// True when the field may give up the keyboard.
bool HTTPFileServerViewController::applyPasswordRules()
{
    const FileServerPassword::Outcome outcome = password_.finishEditing(passwordField_->text(), originalString_);
    // Refreshed for either outcome, as finishing the edit may have changed whether a custom
    // password is in use.
    passwordField_->setPlaceholderText(password_.usingCustomPassword() ? QString() : password_.passcode());
    if (outcome == FileServerPassword::Outcome::Accepted)
        return true;
    passwordField_->clear();
    AlertView::create(text(kInvalidTitle), text(kInvalidMessage), nullptr, text(ButtonTitle::kOK))->show();
    return false;
}

void HTTPFileServerViewController::toggleConnection()
{
    if (sharingOn_) {
        // Nothing is stopped yet: the alert reports to this object, and OK there calls
        // turnOffSharing().
        AlertView::create(
            text(kConfirmTitle), text(kConfirmMessage), this, text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)})
            ->show();
        return;
    }
    // Set before the start is tried, because a failed start restores the stopped look from inside
    // toggleSharing(). In the reverse order the button would offer to stop a server that is not
    // running.
    showRunningLook();
    toggleSharing(true);
}

void HTTPFileServerViewController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    // The alert carries no tag, so it is recognised by its title, which must be the same localized
    // text as in toggleConnection().
    if (alert->title() == text(kConfirmTitle) && buttonIndex == kOkButtonIndex)
        turnOffSharing();
}

void HTTPFileServerViewController::toggleSharing(bool on)
{
    // Output goes on while files are shared: a show does not go dark because someone copies a
    // file. Only the paired file server stops the senders.
    sharingOn_ = on;
    // Destroying the server object is what ends the sharing. The label may be null here, since
    // this branch also runs for a screen whose view was never loaded.
    if (!on) {
        if (displayInfo_)
            displayInfo_->hide();
        server_.reset();
        return;
    }
    server_ = std::make_unique<FileServer>(home_);
    ListenFailure failure;
    if (!server_->start(port_, &failure)) {
        Log::warning("Error starting HTTP Server: " + failure.reason);
        // The failed server is dropped and the flag and look are reset before the user is told.
        // turnOffSharing() re-enters this method with false, so the start must return right after.
        server_.reset();
        turnOffSharing();
        tellNotStarted(failure);
        return;
    }
    // inet_ntoa() returns a static buffer that the next call overwrites, so the text is copied
    // into a QString at once.
    if (const std::optional<IPv4Interface> interface = chosenIPv4Interface())
        addresses_ = {{"en0", QString::fromLatin1(inet_ntoa(interface->address))}};
    displayInfo_->show();
    displayInfoUpdate();
}

void HTTPFileServerViewController::tellNotStarted(const ListenFailure& failure)
{
    // A port clash gets its own explanation with the number filled in; other failures show the
    // reason that the server reported.
    const QString message = failure.portInUse ? text(kPortInUseMessage).arg(port_) : failure.reason;
    AlertView::create(
        text(failure.portInUse ? kPortInUseTitle : kNotStartedTitle), message, nullptr, text(ButtonTitle::kOK))
        ->show();
}

void HTTPFileServerViewController::turnOffSharing()
{
    toggleSharing(false);
    // Loading a view just to reset it would be wasteful, and showStoppedLook() uses the controls
    // without checking them. FileTransferPanel calls this on each close, also when the server
    // never ran.
    if (isViewLoaded())
        showStoppedLook();
}

void HTTPFileServerViewController::displayInfoUpdate()
{
    // The two addresses are too wide for one line of the label; each gets its own.
    QString text = FileServerAddressText::text(addresses_, DeviceName::userVisible(), serverPort());
    displayInfo_->setText(text.replace("\t\t", "\n").trimmed());
}

void HTTPFileServerViewController::showStoppedLook()
{
    styleButton(connectButton_, kStartTitle, "lggreen_button.png", "lggreen_button_down.png");
    passwordField_->setEnabled(true);
    passwordField_->setTextColor(Qt::black);
}

// Locks the password along with the red button, so it cannot be edited in the field while the
// server is using it.
void HTTPFileServerViewController::showRunningLook()
{
    styleButton(connectButton_, kStopTitle, "lgred_button.png", "lgred_button_down.png");
    passwordField_->setEnabled(false);
    passwordField_->setTextColor(Qt::gray);
}

void HTTPFileServerViewController::copyHTMLResources() const
{
    const SharedFolders folders(home_);
    // Creates the shared HTML folder too, as mkpath() makes missing parents.
    QDir().mkpath(folders.html() + "/images");
    const QString bundle = Folders::bundlePath(kBundleHTMLFolder);
    // Takes just the pages, at any depth; the suffix test is case-sensitive. The pictures follow
    // in the next call, which accepts each regular file. Earlier copies are replaced both times.
    copyTree(bundle, folders.html(), [](const QFileInfo& file) { return file.suffix() == "html"; });
    copyTree(bundle + "/images", folders.html() + "/images", [](const QFileInfo&) { return true; });
}
