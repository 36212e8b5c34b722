#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <optional>

// The general pasteboard as the application controller sees it: data under named types.
// Writing one type replaces everything the pasteboard held.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual void setData(const QString& type, const QByteArray& data) = 0;
    // Nothing when the pasteboard holds no data of that type.
    virtual std::optional<QByteArray> data(const QString& type) const = 0;
    bool containsType(const QString& type) const { return data(type).has_value(); }
};

// The console's pasteboard types: one per kind of show item, each holding the keyed archive
// of one item.
namespace PasteboardType {
inline constexpr QLatin1String Track{"org.ostrella.pasteboard.track"};
inline constexpr QLatin1String TrackGroup{"org.ostrella.pasteboard.trackgroup"};
inline constexpr QLatin1String Cue{"org.ostrella.pasteboard.cue"};
inline constexpr QLatin1String CueStack{"org.ostrella.pasteboard.cuestack"};
inline constexpr QLatin1String CueStackItem{"org.ostrella.pasteboard.cuestackitem"};
} // namespace PasteboardType
