#pragma once

#include "show/AtomicField.h"
#include "show/QTXOstrellaOutTrack.h"
#include "platform/foundation/Archivable.h"

#include <QString>

#include <memory>
#include <optional>

class KeyedUnarchiver;

// A named, ordered list of tracks that the mixer shows and drives together. Its fields may be
// read on any thread while another replaces them.
class QTXOstrellaTrackGroup : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "QTXOstrellaTrackGroup";

    // A new empty track list, the name "Group", empty manufacturer and model names.
    QTXOstrellaTrackGroup();

    // Never null: an archive without a track list gives an empty one.
    std::shared_ptr<TrackList> tracks() const { return m_tracks.get(); }
    void setTracks(std::shared_ptr<TrackList> tracks);
    std::optional<QString> name() const { return m_name.get(); }
    void setName(std::optional<QString> name) { m_name.set(std::move(name)); }
    QString manufacturerName() const { return m_manufacturerName.get(); }
    void setManufacturerName(const QString& name) { m_manufacturerName.set(name); }
    QString modelName() const { return m_modelName.get(); }
    void setModelName(const QString& name) { m_modelName.set(name); }

    // A new group sharing this one's track list.
    std::shared_ptr<QTXOstrellaTrackGroup> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<QTXOstrellaTrackGroup> decode(KeyedUnarchiver& unarchiver);

private:
    AtomicField<std::shared_ptr<TrackList>> m_tracks;
    AtomicField<std::optional<QString>> m_name;
    AtomicField<QString> m_manufacturerName;
    AtomicField<QString> m_modelName;
};
