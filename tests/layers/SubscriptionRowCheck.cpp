// Compiled by the SubscriptionRowTypes checks, never linked: two rows of the controller's
// subscription table and an observer outside the controller, whose handlers take the types the
// case picks. Only the topics' own payload types compile, so the cases built with another type
// must fail.
#include "core/OstrellaAppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

#include <array>
#include <type_traits>

namespace {
// The case being built (SUBSCRIPTION_ROW): each wrong case gives one handler another type.
enum Case { RightPayload, OtherRecord, ConvertibleNumber, ObserverOtherRecord, ObserverConvertibleNumber };
template <Case wrongIn, class Right, class Wrong>
using ArgumentFor = std::conditional_t<SUBSCRIPTION_ROW == wrongIn, Wrong, Right>;

using TrackArgument = ArgumentFor<OtherRecord, const TrackPtr&, const CuePtr&>;
using ChannelArgument = ArgumentFor<ConvertibleNumber, int, float>;
using ObservedTrack = ArgumentFor<ObserverOtherRecord, const TrackPtr&, const CuePtr&>;
using ObservedChannel = ArgumentFor<ObserverConvertibleNumber, int, float>;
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
