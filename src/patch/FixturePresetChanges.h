#pragma once

#include <functional>

// A fixture preset added or deleted: the patch screens that list fixtures or their names read
// them again.
class FixturePresetChanges {
public:
    // Calls `changed` after each; the observers belong to `owner`, which removes them with its
    // others.
    static void observe(const void* owner, std::function<void()> changed);
};
