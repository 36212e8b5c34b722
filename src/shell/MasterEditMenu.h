#pragma once

#include "engine/OutputState.h"
#include "platform/foundation/Topic.h"
#include "show/ShowTypes.h"

#include <QLatin1String>
#include <QRect>
#include <QString>
#include <QVariantList>

#include <vector>

class EditMenuView;
class MasterControlViewController;
class QWidget;
class ShowClipboard;
class TrackEditCommands;
struct ShowSelection;

// The edit menu of the main screen. Long presses on the mixer, its columns, the cue pages and
// the cues ask for it; it remembers what was held and where (the tracks area or the cue
// area), offers the actions that fit and carries them out over the show's clipboard. A mixer
// column's menu also offers blackout, solo and the track detail.
class MasterEditMenu {
public:
    // The area a menu was opened on stands for the output type in the clipboard's paste rule.
    enum PasteType { TracksArea = OutputState::kFromTracks, CueArea = OutputState::kFromActiveCue };
    enum class Action { Cut, Copy, Paste, BlackoutTrack, UnblackoutTrack, SoloTrack, UnsoloTrack, EditTrack };
    struct Item {
        QString title;
        Action action;
    };
    static constexpr QLatin1String kCutTitle{"Cut"};
    static constexpr QLatin1String kCopyTitle{"Copy"};
    static constexpr QLatin1String kPasteTitle{"Paste"};
    // The column items' titles are shown as they stand, not looked up.
    static const QString kBlackoutTitle;
    static const QString kBlackoutOnTitle;
    static const QString kSoloTitle;
    static const QString kSoloOnTitle;
    static const QString kEditTitle;
    // Where a point-anchored menu goes: a 40 × 40 square centred on x below y.
    static constexpr int kAnchorSize = 40;
    // A row's menu hangs below the row's top edge.
    static constexpr int kRowAnchorDrop = 22;
    // A hold on a cue area view: the list x, y and the view the point is in.
    static constexpr Topic<QVariantList> kLaunchMenuFromCuesViewNotification{"LaunchMenuControllerFromCuesView"};

    MasterEditMenu(MasterControlViewController& controls, ShowClipboard& clipboard, TrackEditCommands& trackEdits,
        ShowSelection& selection, EditMenuView& view);
    ~MasterEditMenu();
    MasterEditMenu(const MasterEditMenu&) = delete;
    MasterEditMenu& operator=(const MasterEditMenu&) = delete;

    // The requests of the long presses.
    void launchFromTracksScrollView(const QVariantList& point);
    void launchFromCuesMasterView(const QVariantList& point);
    void launchForCueScene(QObject* nameButton);
    void launchFromMixerView(QObject* nameLabel);
    void launchFromCuesView(const QVariantList& pointAndView);
    // A row of the track list or of a group's list (an OutputItemTableCell).
    void launchFromTableView(QObject* cell);

    // Whether the menu offers the action now.
    bool canPerformAction(Action action) const;
    void perform(Action action);
    // The column items last set; every menu but a column's clears them.
    const std::vector<Item>& customItems() const { return customItems_; }

    void copy();
    void cut();
    void paste();

private:
    void observe();
    void showAt(const QVariantList& point, const QWidget* anchor);
    void showMenu(const QRect& target, const QWidget* anchor);
    void setTrackState(bool blackout, bool solo);

    MasterControlViewController& controls_;
    ShowClipboard& clipboard_;
    TrackEditCommands& trackEdits_;
    ShowSelection& selection_;
    EditMenuView& view_;
    std::vector<Item> customItems_;
};
