#pragma once

#include "core/MemoryPasteboard.h"
#include "screens/ScreenLink.h"
#include "show/ShowTypes.h"

#include <QString>

#include <optional>

class CoverFlowCommands;
class CueCommands;
class CuePagesScreen;
class MainWindowScreen;
class MixerScreen;
class OutputController;
class OutputEngine;
class ShowData;
struct ShowSelection;

// What the clipboard needs of the application controller.
class ShowClipboardOwner {
public:
    virtual ~ShowClipboardOwner() = default;
    // Deletes a track as the mixer's delete does: its cue content, its mixer column and its
    // place in the list or group.
    virtual void removeItemFromMixerView(const TrackPtr& track) = 0;
};

// The edit menu's cut, copy and paste of tracks, groups and cues over the general pasteboard,
// and the cues that pasted stacks bring into the show. Pasted data is outside input: it is
// read with the show's archive classes only, and data that is not an item of its type pastes
// nothing.
class ShowClipboard {
public:
    enum class Action { Cut, Copy, Paste };
    // Tracks are removed only when the main window's control view asks for the cut.
    enum class Sender { ControlsMasterView, Other };

    // The commands a cut or paste goes on with.
    struct Commands {
        OutputController& output;
        CueCommands& cues;
        CoverFlowCommands& coverFlow;
    };
    struct Screens {
        ScreenLink<MixerScreen> mixer;
        ScreenLink<CuePagesScreen> cuePages;
        ScreenLink<MainWindowScreen> mainWindow;
    };

    ShowClipboard(ShowClipboardOwner& owner, ShowData& show, ShowSelection& selection, const OutputEngine& engine,
        Commands commands, Screens screens);

    // Until one is set, a pasteboard of the process's own.
    void setPasteboard(Pasteboard* pasteboard);
    Pasteboard& pasteboard() const { return *pasteboard_; }

    // Puts the item's keyed archive on the pasteboard under the type of its kind (track,
    // group, cue, stack or stack item). Items of other kinds, and items that cannot be
    // archived, write nothing and give false.
    static bool writeItem(Pasteboard& pasteboard, const std::shared_ptr<Archivable>& item);
    // A pasted item's name: its own followed by the localised "copy".
    static QString pastedName(const std::optional<QString>& name);

    // Each first takes the control view's selected item as the show's item for editing.
    void copy();
    void cut(Sender sender);
    // Adds the track, group or cue on the pasteboard (looked for in that order).
    void paste();
    // Whether the edit menu offers the action, by the output type.
    bool canPerformAction(Action action) const;
    // The same table with `target` in place of the output type: the main window's menu pastes
    // by the area it was opened on (0 tracks, 1 cues).
    bool canPerformAction(Action action, int target) const;

    // The cues of a pasted stack, and the cue of a pasted stack item, join the cue list.
    void addNewCuesFromPastedStack(const StackPtr& stack);
    void addNewCueFromPastedCue(const std::shared_ptr<QTXOstrellaCueStackItem>& item);

private:
    void takeSelectedItemFromControlView();
    void cutTrack(const TrackPtr& track, Sender sender);
    void cutGroup(const GroupPtr& group);
    void cutCue(const CuePtr& cue);
    void clearSelectedCue();
    void pasteTrack(const QByteArray& data);
    void pasteGroup(const QByteArray& data);
    void pasteCue(const QByteArray& data);
    void appendTrackItem(const TrackItem& item);
    // Appends the cue with its button; a cue already in the list is not added again.
    bool appendCue(const CuePtr& cue);
    void updateCuePageCount();
    // The edit and cover-flow buttons and the get-started view, by what the show still holds.
    void updateEmptyShowControls();

    ShowClipboardOwner& owner_;
    ShowData& show_;
    ShowSelection& selection_;
    const OutputEngine& engine_;
    OutputController& output_;
    CueCommands& cueCommands_;
    CoverFlowCommands& coverFlow_;
    ScreenLink<MixerScreen> mixer_;
    ScreenLink<CuePagesScreen> cuePages_;
    ScreenLink<MainWindowScreen> mainWindow_;
    MemoryPasteboard ownPasteboard_;
    Pasteboard* pasteboard_ = &ownPasteboard_;
};
