// Compiled by the SubscriptionRowTypes checks, never linked: two rows of the controller's
// subscription table and an observer outside the controller, whose handlers take the types the
// case picks. Only the topics' own payload types compile, so the cases built with another type
// must fail.
#include "core/OstrellaAppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

#include <array>

namespace {
#if defined(SUBSCRIPTION_ROW_OtherRecord)
using TrackArgument = const CuePtr&;
#else
using TrackArgument = const TrackPtr&;
#endif
#if defined(SUBSCRIPTION_ROW_ConvertibleNumber)
using ChannelArgument = float;
#else
using ChannelArgument = int;
#endif
#if defined(SUBSCRIPTION_ROW_ObserverOtherRecord)
using ObservedTrack = const CuePtr&;
#else
using ObservedTrack = const TrackPtr&;
#endif
#if defined(SUBSCRIPTION_ROW_ObserverConvertibleNumber)
using ObservedChannel = float;
#else
using ObservedChannel = int;
#endif
} // namespace

std::array<OstrellaAppDelegate::Subscription, 2> subscriptionRows()
{
    return {{
        {NotificationName::SoloTrack, [](OstrellaAppDelegate&, TrackArgument) {}},
        {NotificationName::DMXGridChanneltypeChange, [](OstrellaAppDelegate&, ChannelArgument) {}},
    }};
}

void observeOutsideTheController(const void* owner)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(
        NotificationName::SoloTrack, nullptr, [](ObservedTrack) {}, owner);
    center.addObserver(
        NotificationName::DMXGridChanneltypeChange, nullptr, [](ObservedChannel) {}, owner);
}
