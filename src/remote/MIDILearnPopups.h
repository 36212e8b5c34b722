#pragma once

#include "platform/foundation/Topic.h"
#include "remote/MIDILearnPanel.h"
#include "remote/MIDILearnRequest.h"
#include "screens/MIDILearnPanelHost.h"
#include "screens/ScreenLink.h"

#include <QLatin1String>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MainWindowScreen;
class MIDILearn;
class MIDILearnPanelScreen;
class MIDIMapStore;
class ShowData;

// The learn panels: opening one for the control a screen asks about (in a pop-over at the
// control, or in a sheet over a settings or cue screen), stepping it through the X/Y pair or
// the colour channels, clearing what its control has learned, and closing it. One panel is
// open at a time; the learning itself is MIDILearn's. Main thread.
class MIDILearnPopups {
public:
    static constexpr Topic<NoPayload> kReloadStackTableNotification{"ReloadStackMIDIMapTableView"};
    static constexpr int kStackSheetHeight = 253;
    static constexpr int kSheetHeight = 264;

    MIDILearnPopups(ShowData& show, const MIDIMapStore& store, MIDILearn& learn, ScreenLink<MIDILearnPanelHost> host,
        ScreenLink<MainWindowScreen> mainWindow, std::function<bool()> channelDependent);

    // Pop-over panels: a fader or a cue pad, the start or end colour, the X/Y pair, a
    // blackout or solo button, and the request no screen makes.
    void popupInputControlLearnView(const MIDILearnRequest& request);
    void popupColorLearn(const MIDILearnRequest& request, bool startColor);
    void popupXYComboLearn(const MIDILearnRequest& request);
    void popupExtrasLearn(const MIDILearnRequest& request);
    void popupDetailViewLearn(const MIDILearnRequest& request);
    // Sheet panels: a stack control, a single cue, an application command.
    void stackPlaybackLearn(const MIDILearnRequest& request);
    void singleCueLearn(const MIDILearnRequest& request);
    void globalCommandLearn(const MIDILearnRequest& request);

    // The panels' buttons.
    void saveInOwnPopOver() { closeOwnPopOver(false, MIDILearnPanelHost::SheetSave); }
    void cancelInOwnPopOver() { closeOwnPopOver(false, MIDILearnPanelHost::SheetCancel); }
    void saveStacks() { closeOwnPopOver(true, MIDILearnPanelHost::SheetSave); }
    void cancelStacks() { closeOwnPopOver(true, MIDILearnPanelHost::SheetCancel); }
    void nextXY();
    void nextColor();
    void clearInOwnPopOver() { clearControl(false); }
    void clearStacks() { clearControl(true); }
    void saveInPopOver();
    void cancelInPopOver();
    void clearInPopOver();

    const std::shared_ptr<MIDILearnPanel>& panel() const;

private:
    enum class Family { PopOver, Stack, Sheet };

    // The view of the new panel, or null without a window.
    MIDILearnPanelScreen* openPopover(const MIDILearnRequest& request, MIDILearnPanelHost::Anchor anchor, int arrows);
    MIDILearnPanelScreen* openSheet(const MIDILearnRequest& request, int height, Family family);
    void wire(MIDILearnPanelScreen* view, Family family, std::function<void()> ok);
    void waitAgain(MIDILearnPanelScreen* view);
    void learnTrack(const MIDILearnRequest& request, MIDILearnPanel& open);
    void startListening(MIDILearnPanelScreen* view) const;
    void showColorChannel(MIDILearnPanel& panel, MIDILearnPanelScreen* view);
    void closeOwnPopOver(bool stack, int sheetButton);
    void closePanel();
    void clearControl(bool stack);
    // Removes the stored entry of the open panel's control; whether anything was to clear.
    bool removeLearnedEntry(const MIDILearnPanel& panel, bool commands);
    QString description() const;
    std::optional<int> trackIndex(const TrackPtr& track) const;

    ShowData& show_;
    const MIDIMapStore& store_;
    MIDILearn& learn_;
    ScreenLink<MIDILearnPanelHost> host_;
    ScreenLink<MainWindowScreen> mainWindow_;
    std::function<bool()> channelDependent_;
    // A sheet hosts a learn panel (released by its Save and Cancel and by the next sheet).
    bool sheetOpen_ = false;
};
