#pragma once

#include <QString>

// What the console says about the machine it runs on.
class DeviceModel {
public:
    // Whether the machine is a pad: a desktop reports no interface idiom, so never.
    static bool isiPad() { return false; }
    // The hardware model, as the kernel names the machine (for example "x86_64").
    static QString machine();
};
