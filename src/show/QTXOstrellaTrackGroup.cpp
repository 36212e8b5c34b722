/*
 * Keeps a named list of shared tracks and archives it with its manufacturer and model names.
 * Decoding starts from a default group and replaces each field, turning a missing track list into
 * an empty one and missing manufacturer or model names into empty strings.
 */
#include "show/QTXOstrellaTrackGroup.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/RecordCoding.h"

namespace {
constexpr char16_t kTracksKey[] = u"GroupTracks";
constexpr char16_t kNameKey[] = u"GroupName";
constexpr char16_t kManufacturerNameKey[] = u"manufacturerName";
constexpr char16_t kModelNameKey[] = u"modelName";
} // namespace

QTXOstrellaTrackGroup::QTXOstrellaTrackGroup()
    : tracks_(std::make_shared<TrackList>())
    , name_(QStringLiteral("Group"))
{
}

void QTXOstrellaTrackGroup::setTracks(std::shared_ptr<TrackList> tracks)
{
    tracks_.set(tracks ? std::move(tracks) : std::make_shared<TrackList>());
}

std::shared_ptr<QTXOstrellaTrackGroup> QTXOstrellaTrackGroup::copy() const
{
    // Both groups point to the same list afterwards, so adding a track through one shows in the
    // other until setTracks gives one of them a new list.
    return std::make_shared<QTXOstrellaTrackGroup>(*this);
}

QString QTXOstrellaTrackGroup::archiveClassName() const
{
    return QString::fromLatin1(kArchiveClassName);
}

void QTXOstrellaTrackGroup::encodeWithCoder(KeyedArchiver& archiver) const
{
    archiver.encodeObjectList(tracks(), kTracksKey);
    archiver.encodeObject(RecordCoding::value(name()), kNameKey);
    // These two fields are plain strings, not optionals, so an empty name is archived as text and
    // not as a null value.
    archiver.encodeObject(ArchiveValue::fromString(manufacturerName()), kManufacturerNameKey);
    archiver.encodeObject(ArchiveValue::fromString(modelName()), kModelNameKey);
}

std::shared_ptr<QTXOstrellaTrackGroup> QTXOstrellaTrackGroup::decode(KeyedUnarchiver& unarchiver)
{
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    group->setTracks(unarchiver.decodeObjectList<QTXOstrellaOutTrack>(kTracksKey));
    // A missing name replaces the default "Group" with an unset one.
    group->setName(unarchiver.decodeString(kNameKey));
    group->setManufacturerName(unarchiver.decodeString(kManufacturerNameKey).value_or(QString()));
    group->setModelName(unarchiver.decodeString(kModelNameKey).value_or(QString()));
    return group;
}
