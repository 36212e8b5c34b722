#pragma once

#include "platform/foundation/LifetimeGuard.h"
#include "screens/ScreenLink.h"
#include "show/ShowTypes.h"

#include <QString>

#include <memory>
#include <optional>

class AlertScreen;
class CoverFlowCommands;
class CueDetailScreen;
class CuePagesScreen;
class MainWindowScreen;
class MixerScreen;
class OutputController;
class OutputEngine;
class ShowData;
struct ShowSelection;
class TrackDetailScreen;

// The application controller's cue commands that serve the cue screens: the page control,
// locking, names, deletion with its question, freezing and making editable again, and the
// batch import. Main thread.
class CueCommands {
public:
    struct Screens {
        ScreenLink<CuePagesScreen> cuePages;
        ScreenLink<MainWindowScreen> mainWindow;
        ScreenLink<MixerScreen> mixer;
        ScreenLink<TrackDetailScreen> trackDetail;
        ScreenLink<AlertScreen> alerts;
    };

    CueCommands(ShowData& show, ShowSelection& selection, OutputEngine& engine, OutputController& output,
        CoverFlowCommands& coverFlow, Screens screens);

    // The page control follows the cue pages' page count and the page scrolled to.
    void updateCueScenePageControl();
    // The lock of the cue whose detail is open: switched, with the title the lock button
    // shows next ("Lock" or "Unlock"); nothing for a cue not recorded from tracks.
    std::optional<QString> lockCueAction();
    // The pad of the cue whose detail is open, and the cover flow, show its name afresh.
    void reloadCueView();
    // Whether some cue of the show already has exactly this name.
    bool checkForNameAvailability(const QString& name) const;

    // Asks whether to delete the cue; on OK the cue leaves the show, its button the pages and its
    // tile the external display's cover flow.
    void deleteFromCueScenes(const CuePtr& cue);
    void removeItemFromCueSceneMasterView(const CuePtr& cue);

    // The detail screen's cue keeps only its frame, scaled by the master level, or becomes
    // the editable cue again with the tracks' present look. Any other object only refreshes
    // the pages when freezing and is ignored when making editable.
    void freezeCueData(CueDetailScreen* screen);
    void unfreezeCueData(CueDetailScreen* screen);

    // One imported cue: it replaces the cue of its name or is appended, then becomes current.
    void addCueSceneQuick(const CuePtr& cue);
    // After the last imported cue: the pages are built afresh and show the last page.
    void finishBatchLoadingCues();

private:
    void answerCueDeletion(int buttonIndex);
    void refreshPages();

    ShowData& show_;
    ShowSelection& selection_;
    OutputEngine& engine_;
    OutputController& output_;
    CoverFlowCommands& coverFlow_;
    Screens screens_;
    // Answers that come after the commands are gone do nothing.
    LifetimeGuard lifetime_;
};
