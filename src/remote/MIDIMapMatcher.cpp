/*
 * Looks a received message up in the learned maps and reports what it would do, changing nothing
 * itself. Each lookup walks one map, turns its text keys into numbers and compares the stored
 * bytes through MIDIMessage::matches. Cue, stack and global lookups stop at the first entry that
 * yields a result, whereas trackControls collects from all tracks. The maps are held by reference,
 * so they must outlive the matcher.
 */
#include "remote/MIDIMapMatcher.h"

#include "remote/ApplicationCommand.h"
#include "remote/MIDIValueScaling.h"

namespace {

constexpr int kFixtureTypeColorChanger = 2;
constexpr int kFixtureTypeXY8Bit = 4;
constexpr int kFixtureTypeXY16Bit = 5;
constexpr int kColorChannelsActedOn = 3;

// With count 3, "0" to "2" give an index, while "3", "-1" and "x" give nothing; a count of 0
// rejects every key.
std::optional<int> indexFromKey(const QString& key, int count)
{
    bool ok = false;
    const int index = key.toInt(&ok);
    if (!ok || index < 0 || index >= count)
        return std::nullopt;
    return index;
}

// A colour changer yields seven keys: Value, then 0Color1 to 0Color3, then 1Color1 to 1Color3. The
// two XY types have no Value key.
std::vector<QString> controlKeysOf(int fixtureType)
{
    std::vector<QString> keys;
    if (fixtureType == kFixtureTypeXY8Bit || fixtureType == kFixtureTypeXY16Bit) {
        keys = {MIDIControlKey::kXValue, MIDIControlKey::kYValue};
    } else {
        keys = {MIDIControlKey::kValue};
        if (fixtureType == kFixtureTypeColorChanger) {
            for (const bool startColor : {false, true}) {
                for (int channel = 1; channel <= kColorChannelsActedOn; ++channel)
                    keys.push_back(MIDIControlKey::color(startColor, channel));
            }
        }
    }
    return keys;
}

} // namespace

bool MIDIMapMatcher::matches(const MIDIMessage& message, const MIDIMessageMap& entries, const QString& key) const
{
    const auto entry = entries.find(key);
    return entry != entries.end() && message.matches(entry->second, channelDependent_);
}

std::optional<int> MIDIMapMatcher::cueButton(const MIDIMessage& message, int cueCount) const
{
    if (!message.isTrigger())
        return std::nullopt;
    // Keys are ordered as text, so when "10" and "2" have learned the same message, cue 10 is
    // found first, provided cueCount is above 10.
    for (const auto& [key, learned] : *maps_.cueButtons) {
        const auto index = indexFromKey(key, cueCount);
        if (index && message.matches(learned, channelDependent_))
            return index;
    }
    return std::nullopt;
}

std::optional<MIDIMapMatcher::StackAction> MIDIMapMatcher::stackAction(
    const MIDIMessage& message, const StackState& state) const
{
    for (const auto& [key, controls] : *maps_.playFaders) {
        const auto stack = indexFromKey(key, state.stackCount);
        if (!stack)
            continue;
        // A stack that is not selected can only be activated; the selected one answers only to its
        // play fader.
        if (*stack != state.selectedStackIndex) {
            if (message.isTrigger() && matches(message, controls, MIDIControlKey::kActivate))
                return StackAction{StackAction::Kind::Activate, *stack};
            continue;
        }
        if (state.selectedStackCueCount <= 1 || !matches(message, controls, MIDIControlKey::kPlayFader))
            continue;
        const auto cue
            = MIDIValueScaling::playFaderCue(message.position(), state.selectedStackCueCount, state.playFadersFlipped);
        // A fader still pointing at the selected cue does not select it again. The loop then goes
        // on, so a later stack may still answer with Activate.
        if (cue && *cue != state.selectedCueIndex)
            return StackAction{StackAction::Kind::PlayFader, *cue};
    }
    return std::nullopt;
}

std::optional<MIDIMapMatcher::GlobalCommand> MIDIMapMatcher::globalCommand(const MIDIMessage& message) const
{
    for (const auto& [key, learned] : *maps_.globals) {
        bool ok = false;
        const int code = key.toInt(&ok);
        // A learned note-on still matches when it arrives with value 0: acts is then false for an
        // ordinary command and true for a value command.
        if (ok && message.matches(learned, channelDependent_))
            return GlobalCommand{code, isValueCommand(code) || message.isTrigger()};
    }
    return std::nullopt;
}

std::vector<MIDIMapMatcher::TrackControl> MIDIMapMatcher::trackControls(
    const MIDIMessage& message, int trackCount, const std::function<int(int)>& fixtureTypeOf) const
{
    std::vector<TrackControl> moved;
    for (const auto& [key, controls] : *maps_.faders) {
        const auto track = indexFromKey(key, trackCount);
        if (!track)
            continue;
        std::vector<QString> keys = controlKeysOf(fixtureTypeOf(*track));
        // Value 0 must reach the level and colour controls, or they could not go down to zero, but
        // it must not press a button.
        if (message.value() != 0)
            keys.insert(keys.end(), {MIDIControlKey::kBlackout, MIDIControlKey::kSolo});
        for (const QString& control : keys) {
            if (matches(message, controls, control))
                moved.push_back({*track, control});
        }
    }
    return moved;
}

bool MIDIMapMatcher::isValueCommand(int code)
{
    return code == ApplicationCommand::kMixerViewScroll || code == ApplicationCommand::kCuesViewScroll
        || code == ApplicationCommand::kCueSelectionScrub || code == ApplicationCommand::kMasterLevelFader;
}
