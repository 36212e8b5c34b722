#include "show/QTXOstrellaCue.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <algorithm>
#include <cstring>

namespace {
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
    u"visualizerProjectName", u"visualizerFixtureName", u"visualizerPosition", u"visualizerUnit",
    u"visualizerUniverse", u"visualizerPatchAddress", u"visualizerChannel", u"visualizerDimmer",
    u"visualizerSpot",
};

constexpr float kDefaultHold = 6.0f;
constexpr float kDefaultMasterLevel = 1.0f;
constexpr float kDefaultFade = 0.2f;
constexpr int kDefaultTransitionType = 1;

template <class T>
std::shared_ptr<T> orEmpty(std::shared_ptr<T> container)
{
    return container ? std::move(container) : std::make_shared<T>();
}
}

QTXOstrellaCue::QTXOstrellaCue()
    : m_name(QStringLiteral("Cue"))
    , m_numberOfChannels(kDmxChannelCount)
    , m_cuePlaybackDuration(kDefaultHold)
    , m_cueMasterLevel(kDefaultMasterLevel)
    , m_transitionTypeIn(kDefaultTransitionType)
    , m_transitionTypeOut(kDefaultTransitionType)
    , m_transitionDurationIn(kDefaultFade)
    , m_transitionDurationOut(kDefaultFade)
    , m_cueType(FromTracks)
    , m_visualizerProjectEditDate(ArchiveDate::now())
{
    setTracks(nullptr);
    setTrackLevels(nullptr);
    setTrackStatuses(nullptr);
    setTrackColors(nullptr);
    for (auto& text : m_visualizerTexts)
        text = QString();
}

QTXOstrellaCue::QTXOstrellaCue(Unset) {}

DmxFrame QTXOstrellaCue::dmxdata() const
{
    return m_dmxdata.get();
}

void QTXOstrellaCue::setDmxdata(const uint8_t* frame)
{
    m_dmxdata.edit([frame](DmxFrame& own) { std::memcpy(own.data(), frame, own.size()); });
}

void QTXOstrellaCue::setTracks(std::shared_ptr<TrackList> tracks)
{
    m_tracks.set(orEmpty(std::move(tracks)));
}

void QTXOstrellaCue::setTrackLevels(std::shared_ptr<Levels> levels)
{
    m_trackLevels.set(orEmpty(std::move(levels)));
}

void QTXOstrellaCue::setTrackStatuses(std::shared_ptr<Statuses> statuses)
{
    m_trackStatuses.set(orEmpty(std::move(statuses)));
}

void QTXOstrellaCue::setTrackColors(std::shared_ptr<ColorPairs> colors)
{
    m_trackColors.set(orEmpty(std::move(colors)));
}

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
    const DmxFrame frame = dmxdata();
    archiver.encodeBytes(QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size())), kDmxDataKey);
    archiver.encodeObject(value(m_name), kNameKey);
    archiver.encodeObjectList(tracks(), kTracksKey);
    archiver.encodeShared(trackLevels(), kTrackLevelsKey, [](const Levels& levels) { return RecordCoding::listValue(levels); });
    archiver.encodeShared(trackColors(), kTrackColorsKey, RecordCoding::colorPairsValue);
    archiver.encodeShared(trackStatuses(), kTrackStatusesKey,
        [](const Statuses& statuses) { return RecordCoding::listValue(statuses); });
    archiver.encodeObject(value(m_numberOfChannels), kNumberOfChannelsKey);
    archiver.encodeObject(value(m_cuePlaybackDuration), kCuePlaybackDurationKey);
    archiver.encodeObject(value(m_transitionDurationIn), kTransitionDurationInKey);
    archiver.encodeObject(value(m_transitionDurationOut), kTransitionDurationOutKey);
    archiver.encodeObject(value(m_transitionTypeIn), kTransitionTypeInKey);
    archiver.encodeObject(value(m_transitionTypeOut), kTransitionTypeOutKey);
    archiver.encodeObject(value(m_cueType), kCueTypeKey);
    archiver.encodeObject(value(m_cueMasterLevel), kCueMasterLevelKey);
    archiver.encodeBool(m_isActive, kIsActiveKey);
    archiver.encodeBool(m_isLocked, kIsLockedKey);
    archiver.encodeBool(m_isDirty, kIsDirtyKey);
    archiver.encodeObject(value(m_assignedPicturePath), kAssignedPicturePathKey);
    archiver.encodeObject(value(visualizerText(ProjectName)), kVisualizerTextKeys[ProjectName]);
    archiver.encodeObject(value(m_visualizerProjectEditDate), kVisualizerProjectEditDateKey);
    for (int field = FixtureName; field < VisualizerTextCount; ++field)
        archiver.encodeObject(value(m_visualizerTexts[field]), kVisualizerTextKeys[field]);
}

std::shared_ptr<QTXOstrellaCue> QTXOstrellaCue::decode(KeyedUnarchiver& unarchiver)
{
    auto cue = std::make_shared<QTXOstrellaCue>(Unset{});
    // Bytes past a short entry stay zero; nothing beyond the stored bytes is read.
    const QByteArray frame = unarchiver.decodeBytes(kDmxDataKey);
    cue->editDmxdata([&frame](DmxFrame& own) {
        std::memcpy(own.data(), frame.constData(), std::min<size_t>(own.size(), size_t(frame.size())));
    });
    cue->m_name = unarchiver.decodeString(kNameKey);
    cue->m_assignedPicturePath = unarchiver.decodeString(kAssignedPicturePathKey, kMaxPathLength);
    // The archived track list is never read back.
    cue->setTracks(nullptr);
    cue->setTrackLevels(unarchiver.decodeShared<Levels>(kTrackLevelsKey, RecordCoding::levelList));
    cue->setTrackStatuses(unarchiver.decodeShared<Statuses>(kTrackStatusesKey, RecordCoding::intList));
    cue->setTrackColors(unarchiver.decodeShared<ColorPairs>(kTrackColorsKey, RecordCoding::colorPairs));
    cue->m_isTracksetLoaded = false;
    cue->m_isDirty = unarchiver.decodeBool(kIsDirtyKey);
    cue->m_numberOfChannels = unarchiver.decodeIntNumber(kNumberOfChannelsKey);
    cue->m_cuePlaybackDuration = unarchiver.decodeFloatNumber(kCuePlaybackDurationKey);
    cue->m_transitionDurationIn = unarchiver.decodeFloatNumber(kTransitionDurationInKey);
    cue->m_transitionDurationOut = unarchiver.decodeFloatNumber(kTransitionDurationOutKey);
    cue->m_transitionTypeIn = unarchiver.decodeIntNumber(kTransitionTypeInKey);
    cue->m_transitionTypeOut = unarchiver.decodeIntNumber(kTransitionTypeOutKey);
    cue->m_isActive = unarchiver.decodeBool(kIsActiveKey);
    cue->m_isLocked = unarchiver.decodeBool(kIsLockedKey);
    cue->m_cueType = unarchiver.decodeIntNumber(kCueTypeKey);
    cue->m_cueMasterLevel = unarchiver.decodeFloatNumber(kCueMasterLevelKey).value_or(kDefaultMasterLevel);
    for (int field = 0; field < VisualizerTextCount; ++field)
        cue->m_visualizerTexts[field] = unarchiver.decodeString(kVisualizerTextKeys[field]);
    cue->m_visualizerProjectEditDate = unarchiver.decodeDate(kVisualizerProjectEditDateKey);
    return cue;
}
