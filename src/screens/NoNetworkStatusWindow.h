#pragma once

#include "screens/NetworkStatusWindow.h"

// No status icon, input button or message bezel.
class NoNetworkStatusWindow : public NetworkStatusWindow {
public:
    void setStatusImage(const QString&) override {}
    void setInputButtonEnabled(bool) override {}
    void hideMessageBezel() override {}
    void removeMessageBezel() override {}
    void showWiFiWarning(const QString&, const QString&) override {}
};
