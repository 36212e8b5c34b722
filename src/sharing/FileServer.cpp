/*
 * Starts and ends the HTTP server together with its mDNS advertisement. start() finds the
 * interface's address and startOn() does the work: it makes the settings that connections copy,
 * listens, then advertises. The MainThreadChanges object is shared with the connections, so that
 * stop() can release them from outside.
 */
#include "sharing/FileServer.h"

#include "platform/foundation/DeviceModel.h"
#include "platform/foundation/Log.h"
#include "platform/http/HTTPServer.h"
#include "platform/net/DeviceName.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/net/ServiceAdvertiser.h"
#include "platform/security/PasswordStore.h"
#include "sharing/FileServerHTTPConnection.h"
#include "sharing/MainThreadChanges.h"

#include <QDateTime>

#include <arpa/inet.h>

namespace {
// Handed to the connections as a function, so the password store is asked at each check and not
// once at the start.
std::optional<QString> storedPassword()
{
    return PasswordStore::standard().password(
        QString::fromLatin1(FileServer::kPasswordService), QString::fromLatin1(FileServer::kPasswordAccount));
}
} // namespace

FileServer::FileServer(QString home)
    : home_(std::move(home))
{
}

FileServer::~FileServer()
{
    stop();
}

bool FileServer::start(quint16 port, ListenFailure* failure)
{
    const std::optional<IPv4Interface> interface = chosenIPv4Interface();
    if (!interface) {
        if (failure)
            failure->reason = QStringLiteral("no network interface");
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr = interface->address;
    address.sin_port = htons(port);
    return startOn(address, failure);
}

bool FileServer::startOn(const sockaddr_in& address, ListenFailure* failure)
{
    // A second start replaces the running server, which must free its port first.
    stop();
    const QString deviceName = DeviceName::userVisible();
    char addressText[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, addressText, sizeof addressText);
    changes_ = std::make_shared<MainThreadChanges>();
    // The UTC offset is read once here, so that connections need no time zone look-up on their
    // threads.
    FileServerHTTPConnection::Settings settings{home_, storedPassword, deviceName, QString::fromLatin1(addressText),
        QDateTime::currentDateTime().offsetFromUtc(), changes_};
    server_ = std::make_unique<HTTPServer>([settings] { return std::make_unique<FileServerHTTPConnection>(settings); },
        QString::fromLatin1(kLoggedInSetting));
    if (!server_->start(address, failure)) {
        server_.reset();
        return false;
    }
    // Comes after listening, since the port is known only then when port 0 asked for a free one.
    advertiser_ = std::make_unique<ServiceAdvertiser>(serviceType(DeviceModel::isiPad()),
        DeviceName::forServices(deviceName), server_->port(),
        ServiceAdvertiser::Delegate{
            [](int error) { Log::warning("File server not advertised (error %d)", error); }, [] {}});
    // Without an advertisement the server still runs.
    if (!advertiser_->publish())
        advertiser_.reset();
    return true;
}

QString FileServer::serviceType(bool onAPad)
{
    return QString::fromLatin1(onAPad ? kPadServiceType : kServiceType);
}

void FileServer::stop()
{
    if (changes_)
        changes_->stop();
    // Withdrawn before the port closes, so that browsers are not sent to a server that is gone.
    advertiser_.reset();
    if (server_)
        server_->stop();
    server_.reset();
}

bool FileServer::isRunning() const
{
    return server_ && server_->isRunning();
}

quint16 FileServer::port() const
{
    return server_ ? server_->port() : 0;
}
