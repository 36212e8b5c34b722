/*
 * Turns the interface addresses, device name and port into the line the operator reads.
 */
#include "files/FileServerAddressText.h"

#include "platform/net/DeviceName.h"

QString FileServerAddressText::text(const QMap<QString, QString>& addresses, const QString& deviceName, int port)
{
    // "en1" counts only when "en0" has no entry; an "en0" entry with empty text still leads to the
    // notice.
    const QString address = addresses.value("en0", addresses.value("en1"));
    if (address.isEmpty())
        return QStringLiteral("Wifi: No Connection!\n");
    return QStringLiteral("http://%1.local:%2\t\thttp://%3:%4\n")
        .arg(hostName(deviceName), QString::number(port), address, QString::number(port));
}

QString FileServerAddressText::hostName(const QString& deviceName)
{
    return DeviceName::forServices(deviceName).toLower();
}
