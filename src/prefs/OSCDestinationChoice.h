#pragma once

#include <QString>

#include <optional>
#include <vector>

// Where OSC feedback goes: the output switch, a port and an address typed in, or a host
// picked from the OSC services found on the network. The destinations screen shows it.
class OSCDestinationChoice {
public:
    // An OSC service found on the network, with its first IPv4 address.
    struct Host {
        QString name;
        QString hostName;
        QString ip;
        int port = 0;
    };

    static const QString kDefaultPort;

    static bool isOutputEnabled();
    const std::vector<Host>& hosts() const { return hosts_; }

    // Lists a resolved service unless it is the console's own (its address is `ownAddress`).
    // Answers whether it was listed.
    bool addResolvedHost(const Host& host, const QString& ownAddress);
    // Drops the first host of that service name; a picked host's name is forgotten with it.
    void removeService(const QString& name, const QString& hostName);

    int numberOfRows(int section) const;
    QString footer(int section) const;
    // The stored port as text; the default is stored when there is none.
    QString portFieldText() const;
    QString addressFieldText() const;

    // The output switch; writes and announces only a change.
    void enableOutput(bool on);
    void pick(std::size_t row);
    // Each stores a valid value and forgets a picked host's name; false for a value to refuse.
    // The change is announced either way.
    bool typePort(const QString& text);
    bool typeAddress(const QString& text);

private:
    std::vector<Host> hosts_;
};
