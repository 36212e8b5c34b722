/*
 * Reads the host name from Qt and rewrites names for network services.
 */
#include "platform/net/DeviceName.h"

#include <QSysInfo>

QString DeviceName::userVisible()
{
    return QSysInfo::machineHostName();
}

QString DeviceName::forServices(const QString& deviceName)
{
    QString name = deviceName;
    name.replace(u' ', u'-');
    name.remove(u'~');
    name.remove(u'`');
    name.remove(u'\'');
    // Follows the space step, so "a, b" ends as "a -b".
    name.replace(u',', u' ');
    return name;
}
