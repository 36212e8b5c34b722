/*
 * Copies the show's stacks, items and cues into plain values that playback can read while the
 * originals are edited. Fade and hold times pass through PlaybackDuration::bounded on the way, and
 * unset numbers become 0. The show-wide copy goes stack by stack and item by item, sharing one cue
 * copy between the items that hold the same cue.
 */
#include "engine/PlaybackShow.h"

#include "show/PlaybackDuration.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStackItem.h"

#include <map>

std::shared_ptr<const PlaybackCue> PlaybackCue::of(const QTXOstrellaCue* cue)
{
    if (!cue)
        return nullptr;
    auto copy = std::make_shared<PlaybackCue>();
    copy->dmxdata = cue->dmxdata();
    copy->numberOfChannels = cue->numberOfChannels().value_or(0);
    copy->transitionDurationOut = PlaybackDuration::bounded(cue->transitionDurationOut().value_or(0.0f));
    return copy;
}

PlaybackItem PlaybackItem::of(const QTXOstrellaCueStackItem& item)
{
    return of(item, PlaybackCue::of(item.cue().get()));
}

PlaybackItem PlaybackItem::of(const QTXOstrellaCueStackItem& item, std::shared_ptr<const PlaybackCue> cue)
{
    return PlaybackItem{std::move(cue), PlaybackDuration::bounded(item.cuePlaybackDuration().value_or(0.0f)),
        PlaybackDuration::bounded(item.transitionDurationIn().value_or(0.0f))};
}

PlaybackShow PlaybackShow::of(const StackList& stacks)
{
    PlaybackShow show;
    std::map<const QTXOstrellaCue*, std::shared_ptr<const PlaybackCue>> copied;
    for (const auto& stack : stacks) {
        // The size is read before the new entry goes in, so the first stack gets index 0. A null
        // stack still takes its place, which keeps the later indexes equal to the show's.
        PlaybackStack& played = show.stacks.emplace_back(PlaybackStack{int(show.stacks.size()), {}});
        const auto items = stack ? stack->cues() : nullptr;
        if (!items)
            continue;
        for (const auto& item : *items) {
            if (!item) {
                // A missing item becomes one without a cue and with zero times, so the items after
                // it keep their positions.
                played.items.emplace_back();
                continue;
            }
            const auto cue = item->cue();
            auto& copy = copied[cue.get()];
            if (!copy)
                copy = PlaybackCue::of(cue.get());
            played.items.push_back(PlaybackItem::of(*item, copy));
        }
    }
    return show;
}
