#pragma once

#include "platform/foundation/Archivable.h"
#include "platform/foundation/CrossThreadValue.h"
#include "show/QTXOstrellaOutTrack.h"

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
    std::shared_ptr<TrackList> tracks() const { return tracks_.get(); }
    void setTracks(std::shared_ptr<TrackList> tracks);
    std::optional<QString> name() const { return name_.get(); }
    void setName(std::optional<QString> name) { name_.set(std::move(name)); }
    QString manufacturerName() const { return manufacturerName_.get(); }
    void setManufacturerName(const QString& name) { manufacturerName_.set(name); }
    QString modelName() const { return modelName_.get(); }
    void setModelName(const QString& name) { modelName_.set(name); }

    // A new group sharing this one's track list.
    std::shared_ptr<QTXOstrellaTrackGroup> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<QTXOstrellaTrackGroup> decode(KeyedUnarchiver& unarchiver);

private:
    CrossThreadValue<std::shared_ptr<TrackList>> tracks_;
    CrossThreadValue<std::optional<QString>> name_;
    CrossThreadValue<QString> manufacturerName_;
    CrossThreadValue<QString> modelName_;
};
