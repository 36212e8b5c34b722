#pragma once

#include "platform/foundation/Archivable.h"
#include "platform/foundation/CrossThreadValue.h"
#include "show/QTXOstrellaCue.h"

#include <memory>
#include <optional>

class KeyedUnarchiver;

// One cue in a stack, with the item's own fade time and hold time. The cue is the show's
// cue itself, not a copy. All three fields may be read on any thread while another replaces
// them.
class QTXOstrellaCueStackItem : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "QTXOstrellaCueStackItem";
    // Settings read for a new item's times.
    static constexpr char kDefaultFadeInTimeKey[] = "DefaultFadeInTime";
    static constexpr char kDefaultCueHoldTimeKey[] = "DefaultCueHoldTime";

    // The fade is the setting "DefaultFadeInTime" when above 0, else 1.0 s; the hold is
    // "DefaultCueHoldTime" when above 0, else 4.0 s.
    explicit QTXOstrellaCueStackItem(std::shared_ptr<QTXOstrellaCue> cue);
    struct Unset {};
    explicit QTXOstrellaCueStackItem(Unset) {}

    std::shared_ptr<QTXOstrellaCue> cue() const { return cue_.get(); }
    void setCue(std::shared_ptr<QTXOstrellaCue> cue) { cue_.set(std::move(cue)); }
    std::optional<float> transitionDurationIn() const { return transitionDurationIn_.get(); }
    void setTransitionDurationIn(std::optional<float> seconds) { transitionDurationIn_.set(seconds); }
    std::optional<float> cuePlaybackDuration() const { return cuePlaybackDuration_.get(); }
    void setCuePlaybackDuration(std::optional<float> seconds) { cuePlaybackDuration_.set(seconds); }

    // A new item sharing this one's cue.
    std::shared_ptr<QTXOstrellaCueStackItem> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<QTXOstrellaCueStackItem> decode(KeyedUnarchiver& unarchiver);

private:
    CrossThreadValue<std::shared_ptr<QTXOstrellaCue>> cue_;
    CrossThreadValue<std::optional<float>> transitionDurationIn_;
    CrossThreadValue<std::optional<float>> cuePlaybackDuration_;
};

using StackItemList = std::vector<std::shared_ptr<QTXOstrellaCueStackItem>>;
