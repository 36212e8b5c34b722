// A named picture of the console for docs/screens/: the example project it opens and what it
// does to the window before the picture is taken. Each scene registers itself from its own file
// in scenes/, so adding a screen's picture touches no shared file.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class Console;
class MainWindow;
class OstrellaAppDelegate;
class QWidget;

struct ScreenshotStage {
    OstrellaAppDelegate& controller;
    Console& console;
    MainWindow& window;
};

struct ScreenshotScene {
    QString name; // the picture's file name without ".png"
    QString project; // under "Example Projects" in the bundle; empty opens no project
    // Prepares the window and returns the widget to picture (nullptr: the whole window).
    std::function<QWidget*(ScreenshotStage&)> prepare;
};

std::vector<ScreenshotScene>& screenshotScenes();

struct ScreenshotSceneRegistration {
    explicit ScreenshotSceneRegistration(ScreenshotScene scene) { screenshotScenes().push_back(std::move(scene)); }
};
