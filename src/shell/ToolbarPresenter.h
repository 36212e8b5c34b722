#pragma once

#include "core/ControllerParts.h"
#include "platform/uikit/Slider.h"

#include <QLatin1String>
#include <QPointer>
#include <QRect>

class MasterToolbar;
class PopoverHost;
class View;

// The master toolbar's own buttons, each wired here once: the output mode selector, blackout,
// the cover flow, the master level popover, the mixer actions menu, edit mode, the view
// toggles, the way back from the track detail panel and from MIDI learn. The buttons that open
// a folder's screens are wired by that folder's assembly, the menus' and the status popovers'
// by ToolbarMenus. It also keeps the track detail's action button to MIDI coming and going.
class ToolbarPresenter {
public:
    // What the buttons ask of the window itself.
    class Host {
    public:
        virtual void masterEditAction() = 0;
        virtual void masterEndEditAction() = 0;
        virtual void openMixerViewToggleActions() = 0;
        // Back from the track detail panel.
        virtual void showMasterView() = 0;

    protected:
        ~Host() = default;
    };
    struct Window {
        MasterToolbar& bar;
        PopoverHost& popovers;
        // Where the master level popover shows.
        View& root;
        Host& host;
    };

    ToolbarPresenter(Window window, const ControllerParts& parts);
    ~ToolbarPresenter();
    ToolbarPresenter(const ToolbarPresenter&) = delete;
    ToolbarPresenter& operator=(const ToolbarPresenter&) = delete;

    // The master level popover under its button.
    void masterLevelAction();
    // The mixer actions menu, from the toolbar's actions button.
    void tracksActionButton();
    Slider* masterDMXOutputLevelSlider() const { return masterDMXOutputLevelSlider_; }
    void setMasterLevelSliderValue(float level);

    // Whether a mode the window is told of plays the stacks.
    static bool isStacksMode(int mode);

private:
    static constexpr QLatin1String kMasterLevelTitle{"Master Level"};
    static constexpr QRect kMasterLevelSliderFrame{15, 18, 290, 27};

    void wireButtons();
    void followMIDIConnections();

    Window window_;
    ControllerParts parts_;
    QPointer<Slider> masterDMXOutputLevelSlider_;
};
