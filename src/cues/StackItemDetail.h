#pragma once

#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/ShowTypes.h"

#include <memory>

// The edits of the stack item detail: the item's own fade and hold, and the name of the cue
// it plays (which every stack and the cue pages then show). Each accepted change tells the
// stack lists to reload; the running playback keeps the copy it started with.
class StackItemDetail {
public:
    enum class Rename { Accepted, TooShort, InUse };

    StackItemDetail(std::shared_ptr<QTXOstrellaCueStackItem> item, const CueList& cues);

    const std::shared_ptr<QTXOstrellaCueStackItem>& item() const { return item_; }
    float fadeTime() const { return item_->transitionDurationIn().value_or(0.0f); }
    float holdTime() const { return item_->cuePlaybackDuration().value_or(0.0f); }
    QString cueName() const;

    void setFadeTime(float seconds);
    void setHoldTime(float seconds);
    // Its own name again is accepted; another cue's name is not.
    Rename rename(const QString& name);

private:
    std::shared_ptr<QTXOstrellaCueStackItem> item_;
    const CueList& cues_;
};
