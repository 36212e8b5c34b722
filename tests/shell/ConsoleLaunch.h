// The first steps of the console tests: a fresh home and settings, the console launched in its
// real window with an example project open, and Art-Net output started.
#pragma once

#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QString>

// A first launch's empty home and default settings (the tests hold InstantAnimations too).
inline void resetConsoleState()
{
    TestHome::reset();
    UserDefaults::resetStandardForTesting();
    SettingsDefaults::registerInStandardStore();
}

inline void launchWithProject(OstrellaAppDelegate& controller, Console& console, const QString& project)
{
    MainWindow& window = console.window();
    console.attach(controller);
    controller.lifecycle().didFinishLaunching();
    window.show();
    NotificationCenter::defaultCenter().post(
        NotificationName::LoadItemsFromFile, FirstRunInstaller::projectsFolder() + "/" + project + ".ostrella");
}

// As becoming active starts the senders once the network is there; the output tick then runs
// at the frame rate.
inline void startArtNet(OstrellaAppDelegate& controller)
{
    UserDefaults::standard().setBool(SettingsKey::NodeEnabled, true);
    controller.network().activateArtNet();
    controller.engine().resetTimer();
}
