#pragma once

#include "screens/ScreenLink.h"
#include "show/ShowViews.h"

class MainWindowScreen;
class MixerScreen;
class ShowData;

// The show's reports, carried to the mixer and the main window.
class ShowScreens final : public ShowViews {
public:
    ShowScreens(const ShowData& show, ScreenLink<MixerScreen> mixer, ScreenLink<MainWindowScreen> mainWindow);

    void trackListChanged() override;
    void trackRemoved(const TrackPtr& track) override;
    void trackTablesChanged() override;
    void trackValuesChanged(const TrackPtr& track) override;
    // A locked cue closes the value editor, which would edit it.
    void tracksCueLocked(bool locked) override;
    // The edit and cover-flow buttons and the mixer's get-started view; the cover-flow button
    // also needs a cue.
    void showContentChanged(bool hasContent) override;

private:
    const ShowData& show_;
    ScreenLink<MixerScreen> mixer_;
    ScreenLink<MainWindowScreen> mainWindow_;
};
