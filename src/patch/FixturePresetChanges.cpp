/*
 * Ties one callback to both preset notifications, so a listener needs just a single reaction for
 * added and deleted presets.
 */
#include "patch/FixturePresetChanges.h"

#include "platform/foundation/NotificationCenter.h"
#include "show/FixtureNotifications.h"
#include "show/NotificationNames.h"

void FixturePresetChanges::observe(const void* owner, std::function<void()> changed)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Each observer keeps its own copy of `changed`.
    for (const Topic<NoPayload> topic :
        {FixtureNotification::FixturePresetDeleted, NotificationName::FixturePresetAdded})
        center.addObserver(
            topic, nullptr, [changed] { changed(); }, owner);
}
