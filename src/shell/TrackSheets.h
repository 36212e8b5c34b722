#pragma once

#include "patch/NewTrackPatch.h"
#include "platform/uikit/ActionSheet.h"
#include "shell/ShowEditing.h"

#include <QLatin1String>

#include <memory>

class TrackListPresenter;
class View;

// The action sheets of the track list: "Pick a track type" and its follow-up sheets for the
// colour mode, the X/Y resolution and a new group, and the answer to an "Add Cue" sheet. A
// sheet is told apart by its title; the cancel button and a tap outside do nothing. A new
// track is named after all tracks, goes to the end of the open group or of the show, and
// every cue gets its entries once.
class TrackSheets : public ActionSheetDelegate {
public:
    static constexpr QLatin1String kPickTrackTypeTitle{"Pick a track type"};
    static constexpr QLatin1String kColorModeTitle{"Color Mode"};
    static constexpr QLatin1String kXYControlTitle{"XY Control"};
    static constexpr QLatin1String kGroupTitle{"Group"};
    static constexpr QLatin1String kAddCueTitle{"Add Cue"};

    // A sheet shows in the list's visible screen, or over root while no list is up.
    TrackSheets(TrackListPresenter& list, View& root, ShowEditing components);

    // The list's add action: the track types, and a new group only at the top level.
    void addListAction();
    void actionSheetDidDismissWithButtonIndex(ActionSheet* sheet, int buttonIndex) override;

    ActionSheet* shownSheet() const { return sheet_.get(); }

private:
    void showSheet(const QString& title, const QStringList& rows);
    void pickTrackType(int buttonIndex);
    void addCue(const ActionSheet& sheet, int buttonIndex);
    void createTrack(NewTrackPatch::Kind kind);
    void createGroup();

    TrackListPresenter& list_;
    View& root_;
    ShowEditing components_;
    std::shared_ptr<ActionSheet> sheet_;
};
