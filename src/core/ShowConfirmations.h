#pragma once

#include "platform/foundation/LifetimeGuard.h"
#include "screens/ScreenLink.h"

#include <QLatin1String>
#include <QString>

#include <memory>

class AlertScreen;
class CoverFlowCommands;
class CuePagesScreen;
class MainWindowScreen;
class MixerScreen;
class OutputController;
class OutputEngine;
class ShowData;
class StackPlayScreen;
class TrackDetailScreen;
class TrackListScreen;
struct ShowSelection;

// The questions asked before the show is reset, cleared or replaced by a new one, and what
// their answers do. Clearing or resetting while the edited cue is locked asks to unlock it
// instead; "OK" there only unlocks, and the operator asks again. Main thread.
class ShowConfirmations {
public:
    static constexpr int kClearTracksTag = 1010;
    static constexpr int kClearCuesTag = 1011;
    static constexpr int kResetTracksTag = 7011;
    static constexpr int kOKButtonIndex = 1;
    static constexpr QLatin1String kConfirmReset{"Confirm Reset"};
    static constexpr QLatin1String kConfirmClear{"Confirm Clear"};
    static constexpr QLatin1String kNewProject{"New Project"};
    static constexpr QLatin1String kNewProjectMessage{"Any unsaved changes will be lost"};

    struct Screens {
        ScreenLink<MixerScreen> mixer;
        ScreenLink<CuePagesScreen> cuePages;
        ScreenLink<MainWindowScreen> mainWindow;
        ScreenLink<AlertScreen> alerts;
        ScreenLink<TrackListScreen> trackList;
        ScreenLink<TrackDetailScreen> trackDetail;
        ScreenLink<StackPlayScreen> stackPlay;
    };

    ShowConfirmations(ShowData& show, ShowSelection& selection, OutputEngine& engine, OutputController& output,
        CoverFlowCommands& coverFlow, Screens screens);

    void resetTracksAction();
    void clearCuesButton();
    void clearTracksAction();
    void createNewProject();

private:
    using Answer = void (ShowConfirmations::*)(int buttonIndex);

    // Asks to unlock a locked edited cue; true when it asked.
    bool askedToUnlock();
    void ask(const QString& title, const QString& message, int tag, Answer answer);
    void unlock(int buttonIndex);
    void clearTracks(int buttonIndex);
    void clearCues(int buttonIndex);
    void resetTracks(int buttonIndex);
    void newProject(int buttonIndex);
    // The screens that show the old show's group, track or stacks let go of them.
    void leaveOldShowsScreens();
    void forgetEditedAndSelectedCues();
    void checkForEmptyShow();
    bool inMixerMode() const;

    ShowData& show_;
    ShowSelection& selection_;
    OutputEngine& engine_;
    OutputController& output_;
    CoverFlowCommands& coverFlow_;
    ScreenLink<MixerScreen> mixer_;
    ScreenLink<CuePagesScreen> cuePages_;
    ScreenLink<MainWindowScreen> mainWindow_;
    ScreenLink<AlertScreen> alerts_;
    ScreenLink<TrackListScreen> trackList_;
    ScreenLink<TrackDetailScreen> trackDetail_;
    ScreenLink<StackPlayScreen> stackPlay_;
    // An answer that comes after the confirmations are gone does nothing.
    LifetimeGuard lifetime_;
};
