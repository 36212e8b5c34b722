/*
 * Writes edits straight into the shared item and its cue, then posts to the stack lists and marks
 * the show's content as changed. A refused rename returns before anything is written or posted.
 */
#include "cues/StackItemDetail.h"

#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

#include <algorithm>

namespace {
void stackListsChanged()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::UpdateStacksTableViews);
    center.post(NotificationName::ShowContentDidChange);
}
} // namespace

// Keeps a reference to the caller's cue list, which must outlive this object; each rename reads it
// as it is then.
StackItemDetail::StackItemDetail(std::shared_ptr<QTXOstrellaCueStackItem> item, const CueList& cues)
    : item_(std::move(item))
    , cues_(cues)
{
}

QString StackItemDetail::cueName() const
{
    const auto cue = item_->cue();
    return cue ? cue->name().value_or(QString()) : QString();
}

void StackItemDetail::setFadeTime(float seconds)
{
    item_->setTransitionDurationIn(seconds);
    stackListsChanged();
}

void StackItemDetail::setHoldTime(float seconds)
{
    item_->setCuePlaybackDuration(seconds);
    stackListsChanged();
}

StackItemDetail::Rename StackItemDetail::rename(const QString& name)
{
    if (name.isEmpty())
        return Rename::TooShort;
    const auto cue = item_->cue();
    // Cues are told apart by pointer, names by exact text, so "Intro" and "intro" can both exist.
    const bool takenByOther = std::any_of(cues_.begin(), cues_.end(),
        [&](const CuePtr& other) { return other && other != cue && other->name() == name; });
    if (takenByOther)
        return Rename::InUse;
    if (cue)
        cue->setName(name);
    stackListsChanged();
    return Rename::Accepted;
}
