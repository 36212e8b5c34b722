#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class ArtNetNodeEntry;

// Where Art-Net output goes: multicast to all nodes, or unicast to the stored node, picked
// from the poll results or typed in by address. The node chooser screen shows it; the
// status screen reads the target from it.
class ArtNetNodeChoice {
public:
    using Nodes = std::vector<std::shared_ptr<ArtNetNodeEntry>>;

    static const QString kMulticastFooter;
    static const QString kSearchingFooter;

    // The nodes of the last poll; nothing before the first one.
    const std::optional<Nodes>& interfaces() const { return interfaces_; }
    void setInterfaces(std::optional<Nodes> nodes) { interfaces_ = std::move(nodes); }

    static bool isUnicast();
    // The stored target, when the setting holds an archived node entry.
    static std::shared_ptr<ArtNetNodeEntry> storedOutputNode();
    // Whether the setting holds data at all (a damaged archive is still data).
    static bool hasStoredOutputNodeData();
    // The name a target goes by: its short name while it is among the polled nodes, else
    // its address.
    QString displayName(const ArtNetNodeEntry& node) const;
    bool interfacesContainsEntry(const ArtNetNodeEntry& node) const;
    std::shared_ptr<ArtNetNodeEntry> interfacesContainsEntryIP(const QString& ip) const;

    int numberOfRows(int section) const;
    QString footer(int section) const;
    QString addressFieldText() const;

    // The unicast switch; writes and announces only a change.
    void enableUnicast(bool on);
    // Unicast to the polled node of the row.
    void pick(int row);
    // Unicast to a typed address (the polled node of that address when there is one);
    // false, with the change announced all the same, for an invalid address.
    bool typeAddress(const QString& text);

private:
    static void storeOutputNode(const std::shared_ptr<ArtNetNodeEntry>& node);

    std::optional<Nodes> interfaces_;
};
