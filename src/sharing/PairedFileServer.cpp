/*
 * Moves bytes between TCP sockets and the session, which decides what they mean. A new connection
 * starts in request mode, where each arrival offers all the bytes so far to the session again. An
 * answer that awaits an upload sets a property on the socket, and from then on arrivals are only
 * measured until the peer closes its side. Sockets become children of the server, which is how
 * stopping finds them.
 */
#include "sharing/PairedFileServer.h"

#include "sharing/PairedFileServerSession.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
const char* const kUploadProperty = "awaitsUpload";
constexpr int kBacklog = 1;
} // namespace

PairedFileServer::PairedFileServer(PairedFileServerSession& session, QHostAddress address, QObject* parent)
    : QObject(parent)
    , session_(session)
    , address_(std::move(address))
    , server_(new QTcpServer(this))
{
    // Bounds only the connections waiting to be taken, not those open at once, since
    // connectionReceived empties the queue.
    server_->setMaxPendingConnections(kBacklog);
    connect(server_, &QTcpServer::newConnection, this, &PairedFileServer::connectionReceived);
}

PairedFileServer::~PairedFileServer() = default;

bool PairedFileServer::start()
{
    // A repeated start keeps the current port and reports success.
    return server_->isListening() || server_->listen(address_, 0);
}

// The connections already taken end too: a request or upload on them would otherwise still be
// served after the stop.
void PairedFileServer::stop()
{
    server_->close();
    for (QTcpSocket* connection : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly))
        connection->abort();
}

bool PairedFileServer::isListening() const
{
    return server_->isListening();
}

quint16 PairedFileServer::port() const
{
    return server_->serverPort();
}

void PairedFileServer::connectionReceived()
{
    while (QTcpSocket* connection = server_->nextPendingConnection()) {
        connection->setParent(this);
        // One byte above the cap lets readUpload tell an oversized upload from one of exactly the
        // cap.
        connection->setReadBufferSize(PairedFileServerSession::kMaxUploadBytes + 1);
        // Owned by the socket, so it cannot fire after the socket is gone.
        auto* idle = new QTimer(connection);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, connection, &QTcpSocket::abort);
        idle->start(kIdleTimeoutMs);
        connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QTcpSocket::readyRead, this, [this, connection, idle] {
            idle->start(kIdleTimeoutMs);
            if (connection->property(kUploadProperty).toBool())
                readUpload(connection, false);
            else
                readRequest(connection);
        });
        connect(connection, &QTcpSocket::readChannelFinished, this, [this, connection] {
            if (connection->property(kUploadProperty).toBool())
                readUpload(connection, true);
        });
    }
}

// A request is answered as soon as what has arrived decodes; one that grows past the cap
// is cut off.
void PairedFileServer::readRequest(QTcpSocket* connection)
{
    // Peeking leaves a partial archive in the socket, so the next arrival is decoded from its
    // first byte again.
    const QByteArray request = connection->peek(PairedFileServerSession::kMaxRequestBytes + 1);
    if (request.size() > PairedFileServerSession::kMaxRequestBytes) {
        connection->abort();
        return;
    }
    const PairedFileServerSession::Answer answer = session_.answer(request, connection->peerAddress().toString());
    if (!answer.complete)
        return;
    // Takes the request out, so that an upload following it starts at its own first byte.
    connection->read(request.size());
    if (answer.awaitsUpload) {
        connection->setProperty(kUploadProperty, true);
        connection->write(answer.bytes);
        return;
    }
    if (!answer.bytes.isEmpty())
        connection->write(answer.bytes);
    connection->disconnectFromHost();
}

// The upload is complete when the computer closes its side.
void PairedFileServer::readUpload(QTcpSocket* connection, bool finished)
{
    if (connection->bytesAvailable() > PairedFileServerSession::kMaxUploadBytes) {
        connection->abort();
        return;
    }
    if (!finished)
        return;
    // Cleared first, so that a later end-of-channel signal does not store the upload twice.
    connection->setProperty(kUploadProperty, false);
    session_.receiveUpload(connection->readAll(), connection->peerAddress().toString());
    connection->disconnectFromHost();
}
