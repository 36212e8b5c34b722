#pragma once

#include <QString>

// What the console says about the machine it runs on.
class DeviceModel {
public:
    // The console always runs in the tablet layout.
    static bool isiPad() { return true; }
    // The hardware model, as the kernel names the machine (for example "x86_64").
    static QString machine();
};
