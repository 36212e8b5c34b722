#pragma once

#include <QMap>
#include <QString>

// The address text of the file server screen: the console's mDNS name and its IPv4
// address, each with the port, or the notice that there is no network.
class FileServerAddressText {
public:
    // `addresses`: interface name -> IPv4 address text; "en0" is the console's interface,
    // "en1" the next choice.
    static QString text(const QMap<QString, QString>& addresses, const QString& deviceName, int port);
    static QString hostName(const QString& deviceName);
};
