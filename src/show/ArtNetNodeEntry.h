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

    std::optional<QString> ip() const { return ip_; }
    void setIp(std::optional<QString> ip) { ip_ = std::move(ip); }
    std::optional<QString> macAddress() const { return macAddress_; }
    void setMacAddress(std::optional<QString> address) { macAddress_ = std::move(address); }
    std::optional<QString> manufacturerCode() const { return manufacturerCode_; }
    void setManufacturerCode(std::optional<QString> code) { manufacturerCode_ = std::move(code); }
    std::optional<QString> shortName() const { return shortName_; }
    void setShortName(std::optional<QString> name) { shortName_ = std::move(name); }
    std::optional<QString> longName() const { return longName_; }
    void setLongName(std::optional<QString> name) { longName_ = std::move(name); }
    std::optional<int> numPorts() const { return numPorts_; }
    void setNumPorts(std::optional<int> count) { numPorts_ = count; }
    // NetSwitch * 256 + SubSwitch; kNoSubnet when none was reported.
    std::optional<int> subnet() const { return subnet_; }
    void setSubnet(std::optional<int> subnet) { subnet_ = subnet; }
    // The port lists are never null.
    std::shared_ptr<Numbers> portTypes() const { return portTypes_; }
    void setPortTypes(std::shared_ptr<Numbers> types);
    std::shared_ptr<Numbers> inputUniverses() const { return inputUniverses_; }
    void setInputUniverses(std::shared_ptr<Numbers> universes);
    std::shared_ptr<Numbers> outputUniverses() const { return outputUniverses_; }
    void setOutputUniverses(std::shared_ptr<Numbers> universes);

    // A new entry sharing this one's objects.
    std::shared_ptr<ArtNetNodeEntry> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<ArtNetNodeEntry> decode(KeyedUnarchiver& unarchiver);

private:
    std::optional<QString> ip_;
    std::optional<QString> macAddress_;
    std::optional<QString> manufacturerCode_;
    std::optional<QString> shortName_;
    std::optional<QString> longName_;
    std::optional<int> numPorts_;
    std::optional<int> subnet_;
    std::shared_ptr<Numbers> portTypes_;
    std::shared_ptr<Numbers> inputUniverses_;
    std::shared_ptr<Numbers> outputUniverses_;
};
