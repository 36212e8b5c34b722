// A remote control for the console tests: OSC commands sent on loopback, inside the network
// namespace the console tests run in.
#pragma once

#include "OSCTestBytes.h"
#include "UdpTestSocket.h"
#include "WaitUntil.h"
#include "core/OstrellaAppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "show/SettingsKeys.h"

#include <functional>
#include <span>

class ConsoleRemote {
public:
    static constexpr quint16 kPort = 8000;

    explicit ConsoleRemote(OstrellaAppDelegate& controller)
        : controller_(controller)
        , socket_("127.0.0.1", 0)
    {
        UserDefaults& settings = UserDefaults::standard();
        settings.setBool(SettingsKey::OSCInputEnabled, true);
        settings.setInteger(SettingsKey::OSCInputPort, kPort);
        // Bringing the network up starts the OSC input service as the settings say.
        controller_.network().activateArtNet();
        controller_.subscribeOSCInput();
    }
    ~ConsoleRemote() { controller_.unsubscribeOSCInput(); }
    ConsoleRemote(const ConsoleRemote&) = delete;
    ConsoleRemote& operator=(const ConsoleRemote&) = delete;

    // Sends "/command/<name>" and runs the main loop until `arrived` holds.
    bool command(const QString& name, const std::function<bool()>& arrived) const
    {
        const QByteArray message = OSCTestBytes::message("/command/" + name, {1.0f});
        const auto bytes = std::span(reinterpret_cast<const uint8_t*>(message.constData()), size_t(message.size()));
        return socket_.sendTo(bytes, "127.0.0.1", kPort) && waitUntil(arrived);
    }

private:
    OstrellaAppDelegate& controller_;
    UdpTestSocket socket_;
};
