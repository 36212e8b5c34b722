#pragma once

#include <atomic>

// The network MIDI session switch. Sessions themselves are run by the system's RTP-MIDI
// service, whose participants appear as ordinary sequencer ports; the console only keeps and
// reports whether it accepts them and from whom. Thread safe.
class MIDINetworkSession {
public:
    enum class ConnectionPolicy { NoOne = 0, HostsInContactList = 1, Anyone = 2 };

    static MIDINetworkSession& defaultSession();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    ConnectionPolicy connectionPolicy() const { return policy_; }
    void setConnectionPolicy(ConnectionPolicy policy) { policy_ = policy; }

private:
    MIDINetworkSession() = default;

    std::atomic<bool> enabled_ = false;
    std::atomic<ConnectionPolicy> policy_ = ConnectionPolicy::NoOne;
};
