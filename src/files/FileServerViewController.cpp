/*
 * Runs the paired file server together with its screen and its network advertisement. The session
 * calls back when a computer pairs, which swaps the code panel for the paired panel; the two share
 * one frame and take turns being visible. toggleSharing starts the server before advertising it
 * and stops in the reverse order. unpair drops the pairing, stops serving, shows the code and
 * leaves the restart to a timer.
 */
#include "files/FileServerViewController.h"

#include "files/FileTransferPairedView.h"
#include "files/PassCodeNumberView.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/net/ServiceAdvertiser.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/MainTimer.h"
#include "sharing/FileSharingNotifications.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

namespace {
const QColor kDarkGrey(48, 50, 54);
} // namespace

// server_ is built from session_, so session_ has to stay declared before it in the class.
FileServerViewController::FileServerViewController(SharedFolders folders, QHostAddress address, QObject* parent)
    : ViewController(parent)
    , session_(std::move(folders),
          {[this](const QString& host) { showPaired(host); },
              [] { NotificationCenter::defaultCenter().post(NotificationName::FixturePresetAdded); },
              [] { NotificationCenter::defaultCenter().post(FileSharingNotification::FixturePresetDeleted); }})
    , server_(session_, std::move(address))
    , restartTimer_(new MainTimer(this))
{
    setTitle(LocalizedStrings::localizedString(kTitle));
}

FileServerViewController::~FileServerViewController() = default;

void FileServerViewController::loadView()
{
    auto* root = new View(QRect(0, 0, 320, 400));
    root->setBackgroundColor(kDarkGrey);
    pCodeView_ = new PassCodeNumberView(kPanelFrame, root);
    pairedView_ = new FileTransferPairedView(kPanelFrame, root);
    connect(pairedView_->unpairButton(), &Button::touchUpInside, this, &FileServerViewController::unpair);
    // The saved machine name decides which panel starts visible, so an existing pairing shows
    // without waiting for a connection.
    const bool paired = UserDefaults::standard().stringForKey(PairedFileServerSession::kClientMachineKey).has_value();
    pCodeView_->setVisible(!paired);
    pairedView_->setVisible(paired);
    setView(root);
}

void FileServerViewController::viewWillAppear(bool)
{
    // Called for its effect: it makes sure loadView has run, since the panel pointers used below
    // are null before that.
    view();
    if (const std::optional<QString> machine
        = UserDefaults::standard().stringForKey(PairedFileServerSession::kClientMachineKey))
        pairedView_->machineLabel()->setText(*machine);
    else
        pCodeView_->setCode(session_.createRandomPasscode());
}

void FileServerViewController::toggleSharing(bool on)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (!on) {
        // The advertisement goes first, so that it does not point to a port that has already
        // closed.
        netService_.reset();
        server_.stop();
        center.post(NotificationName::FileServerModeDidEnd);
        return;
    }
    // If the server cannot start, nothing is advertised and no start notification is posted.
    if (!server_.start())
        return;
    publishService();
    center.post(NotificationName::FileServerModeDidStart);
}

// Without an mDNS daemon the server still runs, unadvertised.
void FileServerViewController::publishService()
{
    // Turning sharing on twice keeps the existing advertisement.
    if (netService_)
        return;
    const QString node = UserDefaults::standard().stringForKey(SettingsKey::ArtNetNodeName).value_or(kDefaultNodeName);
    // The address tells consoles with the same node name apart. With neither a node name nor an
    // address the result is "Ostrella ()".
    const QString name = QStringLiteral("%1 (%2)").arg(node, localIPv4String().value_or(QString()));
    // The port is read here, so the server must already be listening.
    netService_ = std::make_unique<ServiceAdvertiser>(kServiceType, name, server_.port(),
        ServiceAdvertiser::Delegate{[this](int) {
                                        // Queued because this runs inside a callback of the
                                        // advertiser, and resetting the pointer at once would
                                        // destroy the object while its own code is still running.
                                        QMetaObject::invokeMethod(
                                            this, [this] { netService_.reset(); }, Qt::QueuedConnection);
                                    },
            {}});
    netService_->publish();
}

void FileServerViewController::unpair()
{
    // Must come before showCode, which reads the passcode from the session.
    session_.unpair();
    toggleSharing(false);
    showCode();
    restartTimer_->start(kRestartDelay, false, [this] { turnSharingOn(); });
}

void FileServerViewController::showPaired(const QString& host)
{
    // Pairing can be reported before the screen was ever shown, so the views are made first.
    view();
    pairedView_->machineLabel()->setText(host);
    pCodeView_->hide();
    pairedView_->show();
}

void FileServerViewController::showCode()
{
    view();
    pCodeView_->setCode(session_.passcode());
    pairedView_->hide();
    pCodeView_->show();
}
