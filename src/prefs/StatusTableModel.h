#pragma once

#include "platform/foundation/RealtimeScheduling.h"
#include "prefs/ArtNetNodeChoice.h"

#include <QString>

#include <vector>

// What the status screen shows, decided from the settings and the values the network and
// MIDI code hand in: the warning banner, the rows of each section and their texts.
class StatusTableModel {
public:
    enum Section { Network = 0, ArtNet = 1, Sacn = 2, Midi = 3 };
    static constexpr int kSectionCount = 4;

    struct MIDISource {
        QString name;
        bool running = false;
    };
    struct MIDIState {
        // The real sources online or in use.
        std::vector<MIDISource> sources;
        bool accessoryConnected = false;
    };

    static const QString kNoSource;
    static const QString kMultipleSources;
    static const QString kAccessoryName;

    bool isConnected() const { return connected_; }
    void setIsConnected(bool connected) { connected_ = connected; }
    ArtNetNodeChoice& nodes() { return nodes_; }
    const ArtNetNodeChoice& nodes() const { return nodes_; }

    // The warning over the table; empty for none.
    QString bannerText() const;
    int numberOfRows(int section) const;
    // "Multicast", "None", or the unicast target by name or address.
    QString targetNodeText() const;
    // The sACN universe as text; an absent one is stored as "1".
    QString sacnUniverseText() const;
    // Whether the interface row opens the list of sources.
    static bool hasMIDISources(const MIDIState& midi) { return !midi.sources.empty(); }
    static QString midiInterfaceText(const MIDIState& midi);
    bool canSelect(int section, int row, const MIDIState& midi) const;
    // Under the network section: how the output threads are scheduled; empty before one ran.
    static QString outputTimingText(RealtimeScheduling::Way way);

private:
    bool connected_ = false;
    ArtNetNodeChoice nodes_;
};
