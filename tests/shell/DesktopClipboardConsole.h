// The launched console copying and pasting through the desktop's clipboard.
#pragma once

#include "ConsoleLaunch.h"
#include "app/SystemPasteboard.h"

// Made before the console and gone after it.
struct DesktopClipboard {
    SystemPasteboard pasteboard;
};

// The clipboard is the controller's before the project opens.
class DesktopClipboardConsole : public DesktopClipboard, public ConsoleTest {
protected:
    explicit DesktopClipboardConsole(const ConsoleLaunchOptions& options = {})
        : ConsoleTest(launchedHere(options))
    {
        controller.clipboard().setPasteboard(&pasteboard);
        launch();
    }

private:
    static ConsoleLaunchOptions launchedHere(ConsoleLaunchOptions options)
    {
        options.launchedByTheTest = true;
        return options;
    }
};
