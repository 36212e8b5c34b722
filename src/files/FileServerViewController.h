#pragma once

#include "platform/uikit/ViewController.h"
#include "sharing/PairedFileServer.h"
#include "sharing/PairedFileServerSession.h"

#include <memory>

class FileTransferPairedView;
class MainTimer;
class PassCodeNumberView;
class ServiceAdvertiser;

// The paired file server's screen: the pairing code to type on the computer, or the paired
// computer's name with an unpair button. Serving is started by its owner (toggleSharing);
// unpairing stops it, draws a new code and starts again two seconds later.
class FileServerViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QLatin1String kTitle{"File Transfer"};
    static constexpr QLatin1String kServiceType{"_qtxfileserver._tcp."};
    static constexpr QLatin1String kDefaultNodeName{"Ostrella"};
    static constexpr double kRestartDelay = 2.0;
    static constexpr QRect kPanelFrame{0, 20, 320, 300};

    // `address` is where the server listens (every IPv4 address on the console).
    explicit FileServerViewController(
        SharedFolders folders, QHostAddress address = QHostAddress::AnyIPv4, QObject* parent = nullptr);
    ~FileServerViewController() override;

    void toggleSharing(bool on);
    void turnSharingOn() { toggleSharing(true); }
    void unpair();
    bool isPaired() const { return session_.isPaired(); }
    bool isServing() const { return server_.isListening(); }
    quint16 port() const { return server_.port(); }
    PassCodeNumberView* pCodeView() const { return pCodeView_; }
    FileTransferPairedView* pairedView() const { return pairedView_; }

    void viewWillAppear(bool animated) override;

protected:
    void loadView() override;

private:
    void showPaired(const QString& host);
    void showCode();
    void publishService();

    PairedFileServerSession session_;
    PairedFileServer server_;
    std::unique_ptr<ServiceAdvertiser> netService_;
    PassCodeNumberView* pCodeView_ = nullptr;
    FileTransferPairedView* pairedView_ = nullptr;
    MainTimer* restartTimer_;
};
