#pragma once

#include "TestHome.h"
#include "core/SettingsDefaults.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

// Each test starts from the registered defaults and nothing stored.
class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        SettingsDefaults::registerInStandardStore();
    }

    static UserDefaults& defaults() { return UserDefaults::standard(); }
};
