// The first steps of the console tests: a fresh home and settings, the console launched in its
// real window with an example project open, and Art-Net output started; ConsoleLaunch takes
// them together, with the few options the tests vary.
#pragma once

#include "InstantAnimations.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/ManualScreenTime.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlViewController.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QString>

#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

// A first launch's empty home and default settings (the tests hold InstantAnimations too).
inline void resetConsoleState()
{
    TestHome::reset();
    UserDefaults::resetStandardForTesting();
    SettingsDefaults::registerInStandardStore();
}

inline void openExampleProject(const QString& project)
{
    NotificationCenter::defaultCenter().post(
        NotificationName::LoadItemsFromFile, FirstRunInstaller::projectsFolder() + "/" + project + ".ostrella");
}

inline void launchWithProject(OstrellaAppDelegate& controller, Console& console, const QString& project)
{
    MainWindow& window = console.window();
    console.attach(controller);
    controller.lifecycle().didFinishLaunching();
    window.show();
    openExampleProject(project);
}

// As becoming active starts the senders once the network is there; the output tick then runs
// at the frame rate.
inline void startArtNet(OstrellaAppDelegate& controller)
{
    UserDefaults::standard().setBool(SettingsKey::NodeEnabled, true);
    controller.network().activateArtNet();
    controller.engine().resetTimer();
}

// The example projects the console tests open.
namespace ExampleProject {
inline const QString SmallDimmerRig = QStringLiteral("Small Dimmer Rig");
inline const QString ColourAndMovers = QStringLiteral("Colour and Movers");
} // namespace ExampleProject

using ConsoleSetting = std::pair<QString, bool>;
inline const ConsoleSetting kCuePagesShown{MasterControlViewController::kBottomControlPaneVisibleKey, true};

// What the console tests vary in their launch.
struct ConsoleLaunchOptions {
    // The example project opened at launch; none when empty.
    QString project = ExampleProject::SmallDimmerRig;
    // Stored after the reset, before the console reads them.
    std::vector<ConsoleSetting> settings = {};
    bool artNetStarted = false;
    bool animationsInstant = true;
    bool windowShown = true;
    // False where a test wants the console attached to a controller that has not finished
    // launching.
    bool launchFinished = true;
    // Where the test has something to do between the console's building and its launch.
    bool launchedByTheTest = false;
};

// The console in its real window on a fresh home and settings, launched as the options say.
class ConsoleLaunch {
public:
    explicit ConsoleLaunch(ConsoleLaunchOptions options = {})
        : options_(std::move(options))
        , freshState_(options_)
    {
        if (!options_.launchedByTheTest)
            launch();
    }
    ConsoleLaunch(const ConsoleLaunch&) = delete;
    ConsoleLaunch& operator=(const ConsoleLaunch&) = delete;

    void launch()
    {
        console.attach(controller);
        if (options_.launchFinished)
            controller.lifecycle().didFinishLaunching();
        if (options_.windowShown)
            window.show();
        if (!options_.project.isEmpty())
            openExampleProject(options_.project);
        if (options_.artNetStarted)
            startArtNet(controller);
    }

private:
    // Made before the controller, which reads the settings as it is built.
    struct FreshState {
        explicit FreshState(const ConsoleLaunchOptions& options)
        {
            if (options.animationsInstant)
                instantAnimations.emplace();
            resetConsoleState();
            for (const auto& [key, value] : options.settings)
                UserDefaults::standard().setBool(key, value);
        }
        std::optional<InstantAnimations> instantAnimations;
    };
    const ConsoleLaunchOptions options_;
    const FreshState freshState_;

public:
    OstrellaAppDelegate controller;
    Console console;
    MainWindow& window = console.window();
};

// Screen time that stands still from before the launch on, as a fixture's first base.
struct StillScreenTime {
    ManualScreenTime time;
};

// Alerts caught from before the launch on, as a fixture's first base.
struct CaughtAlerts {
    FakeAlertPresenter alerts;
};

// The launched console as a test fixture.
class ConsoleTest : public ::testing::Test, public ConsoleLaunch {
protected:
    using ConsoleLaunch::ConsoleLaunch;
};
