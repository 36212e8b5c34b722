#pragma once

#include <QString>

// The name this machine goes by on the network.
class DeviceName {
public:
    // The user-visible device name: the host's name.
    static QString userVisible();
    // The device name as it names the console's network services: every " " becomes "-",
    // "~", "`" and "'" are removed, then every "," becomes " ".
    static QString forServices(const QString& deviceName);
};
