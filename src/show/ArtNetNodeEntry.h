#pragma once

#include "platform/foundation/Archivable.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class KeyedUnarchiver;

// One Art-Net node seen on the network (or typed in by the operator): address, identity,
// names and ports as its ArtPollReply gave them.
class ArtNetNodeEntry : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "ArtNetNodeEntry";
    static constexpr int kNoSubnet = -1;
    using Numbers = std::vector<int>;

    // Empty texts, no ports, subnet -1, empty port lists.
    ArtNetNodeEntry();

    std::optional<QString> ip() const { return m_ip; }
    void setIp(std::optional<QString> ip) { m_ip = std::move(ip); }
    std::optional<QString> macAddress() const { return m_macAddress; }
    void setMacAddress(std::optional<QString> address) { m_macAddress = std::move(address); }
    std::optional<QString> manufacturerCode() const { return m_manufacturerCode; }
    void setManufacturerCode(std::optional<QString> code) { m_manufacturerCode = std::move(code); }
    std::optional<QString> shortName() const { return m_shortName; }
    void setShortName(std::optional<QString> name) { m_shortName = std::move(name); }
    std::optional<QString> longName() const { return m_longName; }
    void setLongName(std::optional<QString> name) { m_longName = std::move(name); }
    std::optional<int> numPorts() const { return m_numPorts; }
    void setNumPorts(std::optional<int> count) { m_numPorts = count; }
    // NetSwitch * 256 + SubSwitch; kNoSubnet when none was reported.
    std::optional<int> subnet() const { return m_subnet; }
    void setSubnet(std::optional<int> subnet) { m_subnet = subnet; }
    // The port lists are never null.
    std::shared_ptr<Numbers> portTypes() const { return m_portTypes; }
    void setPortTypes(std::shared_ptr<Numbers> types);
    std::shared_ptr<Numbers> inputUniverses() const { return m_inputUniverses; }
    void setInputUniverses(std::shared_ptr<Numbers> universes);
    std::shared_ptr<Numbers> outputUniverses() const { return m_outputUniverses; }
    void setOutputUniverses(std::shared_ptr<Numbers> universes);

    // A new entry sharing this one's objects.
    std::shared_ptr<ArtNetNodeEntry> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<ArtNetNodeEntry> decode(KeyedUnarchiver& unarchiver);

private:
    std::optional<QString> m_ip;
    std::optional<QString> m_macAddress;
    std::optional<QString> m_manufacturerCode;
    std::optional<QString> m_shortName;
    std::optional<QString> m_longName;
    std::optional<int> m_numPorts;
    std::optional<int> m_subnet;
    std::shared_ptr<Numbers> m_portTypes;
    std::shared_ptr<Numbers> m_inputUniverses;
    std::shared_ptr<Numbers> m_outputUniverses;
};
