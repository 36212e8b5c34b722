#pragma once

#include <QString>

// Why a server could not listen: the reason for the log, and whether another program holds
// the port (which the operator can do something about).
struct ListenFailure {
    QString reason;
    bool portInUse = false;
};
