#pragma once

#include <QString>

// What the network status needs of the main window: the status icon of the toolbar, the
// button that opens the DMX input monitor and the message bezel.
class NetworkStatusWindow {
public:
    virtual ~NetworkStatusWindow() = default;

    // The image of the status icon ("status_on.png" or "status_off.png").
    virtual void setStatusImage(const QString& imageName) = 0;
    virtual void setInputButtonEnabled(bool enabled) = 0;
    // Hides the message bezel (alpha 0) when it is visible.
    virtual void hideMessageBezel() = 0;
    // Takes the message bezel off the window and forgets it, when there is one.
    virtual void removeMessageBezel() = 0;
    // The Wi-Fi warning: a new 144 x 144 bezel at (88, 168) with the message and the icon
    // image, faded in over 0.5 s, then held and faded out by the main window.
    virtual void showWiFiWarning(const QString& message, const QString& iconImageName) = 0;
};
