/*
 * Forwards each report to the mixer or the main window, reading the lists from the show at the
 * moment of the call, so the show must change its data before it reports.
 */
#include "core/ShowScreens.h"

#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "show/ShowData.h"

ShowScreens::ShowScreens(const ShowData& show, ScreenLink<MixerScreen> mixer, ScreenLink<MainWindowScreen> mainWindow)
    : show_(show)
    , mixer_(mixer)
    , mainWindow_(mainWindow)
{
}

void ShowScreens::trackListChanged()
{
    mixer_->setItems(show_.trackItems);
}

void ShowScreens::trackRemoved(const TrackPtr& track)
{
    mixer_->deleteItem(track, true);
}

void ShowScreens::trackTablesChanged()
{
    mainWindow_->reloadTrackTables();
}

void ShowScreens::trackValuesChanged(const TrackPtr& track)
{
    mixer_->updateTrackInfoForTrack(track);
}

void ShowScreens::tracksCueLocked(bool locked)
{
    mixer_->setShowsLockedView(locked);
    if (locked)
        mainWindow_->dismissValueEditorPopover();
}

void ShowScreens::showContentChanged(bool hasContent)
{
    mainWindow_->setEditButtonEnabled(hasContent);
    // A show with 3 tracks and no cues can be edited but offers no cover flow.
    mainWindow_->setCoverFlowButtonEnabled(hasContent && !show_.cueScenes.empty());
    mixer_->setShowsGetStartedView(!hasContent);
}
