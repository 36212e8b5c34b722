// Compiled by the SubscriptionRowTypes checks, never linked: two rows of the controller's
// subscription table, whose handlers take the types the case picks. Only the topics' own
// payload types compile, so the rows built with another type must fail.
#include "core/OstrellaAppDelegate.h"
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
} // namespace

std::array<OstrellaAppDelegate::Subscription, 2> subscriptionRows()
{
    return {{
        {NotificationName::SoloTrack, [](OstrellaAppDelegate&, TrackArgument) {}},
        {NotificationName::DMXGridChanneltypeChange, [](OstrellaAppDelegate&, ChannelArgument) {}},
    }};
}
