/*
 * Builds a cue, guards its shared lists against null, and carries it to and from a keyed archive.
 * The four list setters put an empty list in place of null, and both the default constructor and
 * decode go through them, which is what lets the accessors promise a non-null list.
 * encodeWithCoder and decode meet only through the key constants, so each may use its own order.
 * The round trip is not symmetric: the track list is written but comes back empty, and playback
 * times are bounded on the way in.
 */
#include "show/QTXOstrellaCue.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/PlaybackDuration.h"

#include <algorithm>
#include <cstring>

namespace {
// These texts are part of the file format: after a change to one, decode would no longer find that
// field in shows already saved.
constexpr char16_t kDmxDataKey[] = u"dmxData";
constexpr char16_t kNameKey[] = u"name";
constexpr char16_t kTracksKey[] = u"tracks";
constexpr char16_t kTrackLevelsKey[] = u"trackLevels";
constexpr char16_t kTrackColorsKey[] = u"trackColors";
constexpr char16_t kTrackStatusesKey[] = u"trackStatuses";
// The channel count is stored under the literal text "512".
constexpr char16_t kNumberOfChannelsKey[] = u"512";
constexpr char16_t kCuePlaybackDurationKey[] = u"cuePlaybackDuration";
constexpr char16_t kTransitionDurationInKey[] = u"transitionDurationIn";
constexpr char16_t kTransitionDurationOutKey[] = u"transitionDurationOut";
constexpr char16_t kTransitionTypeInKey[] = u"transitionTypeIn";
constexpr char16_t kTransitionTypeOutKey[] = u"transitionTypeOut";
constexpr char16_t kCueTypeKey[] = u"cueType";
constexpr char16_t kCueMasterLevelKey[] = u"cueMasterLevel";
constexpr char16_t kIsActiveKey[] = u"CueIsActive";
constexpr char16_t kIsLockedKey[] = u"CueIsLocked";
constexpr char16_t kIsDirtyKey[] = u"isDirty";
constexpr char16_t kAssignedPicturePathKey[] = u"assignedPicturePath";
// A path may be as long as the system allows, more than a name.
constexpr qsizetype kMaxPathLength = 4096;
constexpr char16_t kVisualizerProjectEditDateKey[] = u"visualizerProjectEditDate";
// In the order of QTXOstrellaCue::VisualizerText.
constexpr const char16_t* kVisualizerTextKeys[QTXOstrellaCue::VisualizerTextCount] = {
    u"visualizerProjectName",
    u"visualizerFixtureName",
    u"visualizerPosition",
    u"visualizerUnit",
    u"visualizerUniverse",
    u"visualizerPatchAddress",
    u"visualizerChannel",
    u"visualizerDimmer",
    u"visualizerSpot",
};

constexpr float kDefaultHold = 6.0f;
// Serves twice: for a new cue, and in decode for an archive without a master level.
constexpr float kDefaultMasterLevel = 1.0f;
constexpr float kDefaultFade = 0.2f;
constexpr int kDefaultTransitionType = 1;

// The pointer is passed on, not the contents copied, so the caller and the cue share one container
// afterwards. The move happens only after the null test has been made.
template <class T> std::shared_ptr<T> orEmpty(std::shared_ptr<T> container)
{
    return container ? std::move(container) : std::make_shared<T>();
}
} // namespace

QTXOstrellaCue::QTXOstrellaCue()
    : name_(QStringLiteral("Cue"))
    , numberOfChannels_(kDmxChannelCount)
    , cuePlaybackDuration_(kDefaultHold)
    , cueMasterLevel_(kDefaultMasterLevel)
    , transitionTypeIn_(kDefaultTransitionType)
    , transitionTypeOut_(kDefaultTransitionType)
    , transitionDurationIn_(kDefaultFade)
    , transitionDurationOut_(kDefaultFade)
    , cueType_(FromTracks)
    , visualizerProjectEditDate_(ArchiveDate::now())
{
    // Passing null gives each list a fresh empty container of its own, so no two new cues share
    // one.
    setTracks(nullptr);
    setTrackLevels(nullptr);
    setTrackStatuses(nullptr);
    setTrackColors(nullptr);
    // The texts become present values here, whereas the Unset constructor leaves them without a
    // value.
    for (auto& text : visualizerTexts_)
        text = QString();
}

// Leaves the optionals without values and fills no list. Whoever uses it must call the four list
// setters before handing the cue on, as decode does.
QTXOstrellaCue::QTXOstrellaCue(Unset)
{
}

DmxFrame QTXOstrellaCue::dmxdata() const
{
    return dmxdata_.get();
}

// The number of bytes comes from the cue's own frame, so the pointer must have that many readable
// bytes behind it. The copy runs inside edit, under the frame's lock.
void QTXOstrellaCue::setDmxdata(const uint8_t* frame)
{
    dmxdata_.edit([frame](DmxFrame& own) { std::memcpy(own.data(), frame, own.size()); });
}

// Replaces the whole list in one step: a reader that fetched the old one keeps it alive through
// its own pointer. The three setters below work alike.
void QTXOstrellaCue::setTracks(std::shared_ptr<TrackList> tracks)
{
    tracks_.set(orEmpty(std::move(tracks)));
}

void QTXOstrellaCue::setTrackLevels(std::shared_ptr<Levels> levels)
{
    trackLevels_.set(orEmpty(std::move(levels)));
}

void QTXOstrellaCue::setTrackStatuses(std::shared_ptr<Statuses> statuses)
{
    trackStatuses_.set(orEmpty(std::move(statuses)));
}

void QTXOstrellaCue::setTrackColors(std::shared_ptr<ColorPairs> colors)
{
    trackColors_.set(orEmpty(std::move(colors)));
}

// The copy constructor copies the list pointers, not the lists. A change made inside a list
// therefore shows in both cues, while a list setter on one leaves the other as it was.
std::shared_ptr<QTXOstrellaCue> QTXOstrellaCue::copy() const
{
    return std::make_shared<QTXOstrellaCue>(*this);
}

QString QTXOstrellaCue::archiveClassName() const
{
    return QString::fromLatin1(kArchiveClassName);
}

void QTXOstrellaCue::encodeWithCoder(KeyedArchiver& archiver) const
{
    using RecordCoding::value;
    // One copy is taken up front, so the pointer and the size below belong to the same frame and
    // no edit from another thread can reach the bytes being archived.
    const DmxFrame frame = dmxdata();
    archiver.encodeBytes(QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size())), kDmxDataKey);
    // The name and the other plain fields are read without a lock, so nothing may set them while
    // the cue is encoded; ProjectSnapshot makes copies for that purpose.
    archiver.encodeObject(value(name_), kNameKey);
    archiver.encodeObjectList(tracks(), kTracksKey);
    archiver.encodeShared(
        trackLevels(), kTrackLevelsKey, [](const Levels& levels) { return RecordCoding::listValue(levels); });
    archiver.encodeShared(trackColors(), kTrackColorsKey, RecordCoding::colorPairsValue);
    archiver.encodeShared(
        trackStatuses(), kTrackStatusesKey, [](const Statuses& statuses) { return RecordCoding::listValue(statuses); });
    archiver.encodeObject(value(numberOfChannels_), kNumberOfChannelsKey);
    archiver.encodeObject(value(cuePlaybackDuration_), kCuePlaybackDurationKey);
    archiver.encodeObject(value(transitionDurationIn_), kTransitionDurationInKey);
    archiver.encodeObject(value(transitionDurationOut_), kTransitionDurationOutKey);
    archiver.encodeObject(value(transitionTypeIn_), kTransitionTypeInKey);
    archiver.encodeObject(value(transitionTypeOut_), kTransitionTypeOutKey);
    archiver.encodeObject(value(cueType_), kCueTypeKey);
    archiver.encodeObject(value(cueMasterLevel_), kCueMasterLevelKey);
    // Of the five flags only these three are stored. isTracksetLoaded_ and addToStackFlag_ are
    // not, and are false in a decoded cue.
    archiver.encodeBool(isActive_, kIsActiveKey);
    archiver.encodeBool(isLocked_, kIsLockedKey);
    archiver.encodeBool(isDirty_, kIsDirtyKey);
    archiver.encodeObject(value(assignedPicturePath_), kAssignedPicturePathKey);
    archiver.encodeObject(value(visualizerText(ProjectName)), kVisualizerTextKeys[ProjectName]);
    archiver.encodeObject(value(visualizerProjectEditDate_), kVisualizerProjectEditDateKey);
    // Starts at FixtureName because ProjectName was written above, ahead of the date; starting at
    // 0 would encode it twice.
    for (int field = FixtureName; field < VisualizerTextCount; ++field)
        archiver.encodeObject(value(visualizerTexts_[field]), kVisualizerTextKeys[field]);
}

std::shared_ptr<QTXOstrellaCue> QTXOstrellaCue::decode(KeyedUnarchiver& unarchiver)
{
    // Each optional is assigned below, so Unset merely spares building defaults, among them the
    // current time, that would be overwritten at once.
    auto cue = std::make_shared<QTXOstrellaCue>(Unset{});
    // Bytes past a short entry stay zero; nothing beyond the stored bytes is read.
    const QByteArray frame = unarchiver.decodeBytes(kDmxDataKey);
    // The smaller of the two sizes is copied: 100 stored bytes fill the first 100 channels, and of
    // 600 only the first 512 are taken.
    cue->editDmxdata([&frame](DmxFrame& own) {
        std::memcpy(own.data(), frame.constData(), std::min<size_t>(own.size(), size_t(frame.size())));
    });
    cue->name_ = unarchiver.decodeString(kNameKey);
    cue->assignedPicturePath_ = unarchiver.decodeString(kAssignedPicturePathKey, kMaxPathLength);
    // The archived track list is never read back.
    cue->setTracks(nullptr);
    // A null result from decoding becomes an empty list in the setter, so a cue without stored
    // levels can still be read like any other.
    cue->setTrackLevels(unarchiver.decodeShared<Levels>(kTrackLevelsKey, RecordCoding::levelList));
    cue->setTrackStatuses(unarchiver.decodeShared<Statuses>(kTrackStatusesKey, RecordCoding::intList));
    cue->setTrackColors(unarchiver.decodeShared<ColorPairs>(kTrackColorsKey, RecordCoding::colorPairs));
    cue->isTracksetLoaded_ = false;
    cue->isDirty_ = unarchiver.decodeBool(kIsDirtyKey);
    cue->numberOfChannels_ = unarchiver.decodeIntNumber(kNumberOfChannelsKey);
    // File values are limited here because the setters store what they are given. A stored -1
    // becomes 0 and 100000 becomes 86400, while a missing time or NaN stays unset.
    cue->cuePlaybackDuration_ = PlaybackDuration::bounded(unarchiver.decodeFloatNumber(kCuePlaybackDurationKey));
    cue->transitionDurationIn_ = PlaybackDuration::bounded(unarchiver.decodeFloatNumber(kTransitionDurationInKey));
    cue->transitionDurationOut_ = PlaybackDuration::bounded(unarchiver.decodeFloatNumber(kTransitionDurationOutKey));
    cue->transitionTypeIn_ = unarchiver.decodeIntNumber(kTransitionTypeInKey);
    cue->transitionTypeOut_ = unarchiver.decodeIntNumber(kTransitionTypeOutKey);
    cue->isActive_ = unarchiver.decodeBool(kIsActiveKey);
    cue->isLocked_ = unarchiver.decodeBool(kIsLockedKey);
    cue->cueType_ = unarchiver.decodeIntNumber(kCueTypeKey);
    // The one optional with a fallback: without a stored level the cue gets 1.0, where the other
    // numbers stay unset.
    cue->cueMasterLevel_ = unarchiver.decodeFloatNumber(kCueMasterLevelKey).value_or(kDefaultMasterLevel);
    // Reading goes by key, so ProjectName needs no separate step as it does when encoding.
    for (int field = 0; field < VisualizerTextCount; ++field)
        cue->visualizerTexts_[field] = unarchiver.decodeString(kVisualizerTextKeys[field]);
    cue->visualizerProjectEditDate_ = unarchiver.decodeDate(kVisualizerProjectEditDateKey);
    return cue;
}
