/*
 * Pairs a shared cue with its own fade and hold times. A new item takes those times from the user
 * settings, with fixed fallbacks, while a decoded item takes them from the archive alone. Both
 * routes end in the same three fields, which encoding writes back under fixed keys.
 */
#include "show/QTXOstrellaCueStackItem.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/UserDefaults.h"
#include "show/PlaybackDuration.h"
#include "show/RecordCoding.h"

namespace {
constexpr char16_t kCueKey[] = u"stackitemcue";
constexpr char16_t kTransitionDurationInKey[] = u"transitionDurationIn";
// The hold is archived under a key that differs from its field name, and saved shows are read back
// by this exact text.
constexpr char16_t kHoldKey[] = u"cueItemDuration";

// Used when the setting is 0 or less.
constexpr float kFallbackFade = 1.0f;
constexpr float kFallbackHold = 4.0f;

// A setting of 0 or -2 gives the fallback and 2.5 is kept; NaN also falls back, because the
// comparison is then false.
float positiveSetting(const char* key, float fallback)
{
    const float value = UserDefaults::standard().floatForKey(QString::fromLatin1(key));
    return value > 0.0f ? value : fallback;
}
} // namespace

QTXOstrellaCueStackItem::QTXOstrellaCueStackItem(std::shared_ptr<QTXOstrellaCue> cue)
    : cue_(std::move(cue))
    , transitionDurationIn_(positiveSetting(kDefaultFadeInTimeKey, kFallbackFade))
    , cuePlaybackDuration_(positiveSetting(kDefaultCueHoldTimeKey, kFallbackHold))
{
}

std::shared_ptr<QTXOstrellaCueStackItem> QTXOstrellaCueStackItem::copy() const
{
    return std::make_shared<QTXOstrellaCueStackItem>(*this);
}

QString QTXOstrellaCueStackItem::archiveClassName() const
{
    return QString::fromLatin1(kArchiveClassName);
}

void QTXOstrellaCueStackItem::encodeWithCoder(KeyedArchiver& archiver) const
{
    archiver.encodeObject(cue(), kCueKey);
    archiver.encodeObject(RecordCoding::value(transitionDurationIn()), kTransitionDurationInKey);
    archiver.encodeObject(RecordCoding::value(cuePlaybackDuration()), kHoldKey);
}

std::shared_ptr<QTXOstrellaCueStackItem> QTXOstrellaCueStackItem::decode(KeyedUnarchiver& unarchiver)
{
    // Starting from Unset skips the settings lookup, so a time missing from the archive isn't
    // filled in from this user's current defaults.
    auto item = std::make_shared<QTXOstrellaCueStackItem>(Unset{});
    item->setCue(unarchiver.decodeObjectOfClass<QTXOstrellaCue>(kCueKey));
    // The setters store what they are given, so the bounding of archived times has to happen here.
    item->setTransitionDurationIn(PlaybackDuration::bounded(unarchiver.decodeFloatNumber(kTransitionDurationInKey)));
    item->setCuePlaybackDuration(PlaybackDuration::bounded(unarchiver.decodeFloatNumber(kHoldKey)));
    return item;
}
