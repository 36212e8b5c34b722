/*
 * Finds the type that follows the current one in a fixed list chosen by fixture type and, for
 * colour changers, by colour mode. Each list starts with None, and stepping past its end returns
 * there.
 */
#include "patch/grid/ChannelTypeCycle.h"

#include "show/KVDMXChannel.h"
#include "show/QTXOstrellaOutTrack.h"

#include <algorithm>
#include <span>

namespace {
using Code = KVDMXChannel::Type;
using FixtureType = QTXOstrellaOutTrack::FixtureType;

constexpr int kLevelCycle[] = {Code::None, Code::Power, Code::ReversePower, Code::ConstantValue};
constexpr int kRGBCycle[] = {Code::None, Code::Red, Code::Green, Code::Blue, Code::Alpha, Code::ConstantValue};
constexpr int kCMYCycle[] = {Code::None, Code::Cyan, Code::Magenta, Code::Yellow, Code::Alpha, Code::ConstantValue};
constexpr int kXYCycle[] = {Code::None, Code::X, Code::Y, Code::ConstantValue};
constexpr int kXYFineCycle[] = {Code::None, Code::X, Code::XFine, Code::Y, Code::YFine, Code::ConstantValue};
constexpr int kRGBMode = 0;
constexpr int kCMYMode = 1;

// An empty span means that there is no cycle; next then finds no match and returns the type
// unchanged. The spans point into the constant arrays above, so they remain valid after the
// return.
std::span<const int> cycleFor(int channelLayoutType, int colorModeType)
{
    switch (channelLayoutType) {
    case FixtureType::Intensity:
    case FixtureType::SoundControl:
        return kLevelCycle;
    case FixtureType::ColorChanger:
        if (colorModeType == kRGBMode)
            return kRGBCycle;
        if (colorModeType == kCMYMode)
            return kCMYCycle;
        return {};
    case FixtureType::XY8Bit:
        return kXYCycle;
    case FixtureType::XY16Bit:
        return kXYFineCycle;
    default:
        return {};
    }
}
} // namespace

int ChannelTypeCycle::next(int channelLayoutType, int colorModeType, int type)
{
    const std::span<const int> cycle = cycleFor(channelLayoutType, colorModeType);
    const auto current = std::find(cycle.begin(), cycle.end(), type);
    if (current == cycle.end())
        return type;
    const auto following = std::next(current);
    // On a level layout ConstantValue is last and wraps to None, while Red is not in that list and
    // has already been returned as it was.
    return following == cycle.end() ? cycle.front() : *following;
}
