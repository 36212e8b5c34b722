#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>

class PairedFileServerSession;
class QTcpServer;
class QTcpSocket;

// The paired file server's listening socket on the main loop: each connection carries one
// request, answered by the session and closed; an upload request keeps it open until the
// computer has sent the upload and closed its side. Reads are capped, and a connection that
// stays silent is closed.
class PairedFileServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kIdleTimeoutMs = 15000;

    explicit PairedFileServer(
        PairedFileServerSession& session, QHostAddress address = QHostAddress::AnyIPv4, QObject* parent = nullptr);
    ~PairedFileServer() override;

    // Listens on a port the system chooses; false when that fails.
    bool start();
    // Stops listening and ends every open connection.
    void stop();
    bool isListening() const;
    quint16 port() const;

private:
    void connectionReceived();
    void readRequest(QTcpSocket* connection);
    void readUpload(QTcpSocket* connection, bool finished);

    PairedFileServerSession& session_;
    QHostAddress address_;
    QTcpServer* server_;
};
