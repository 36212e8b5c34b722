/*
 * Forwards to a panel's fields and methods, and for the keypad, the colour chooser and the pop-up
 * to the panel's editors. It copies no state, so a test can call an action and then read its
 * effect through the same object. Being const says nothing about the panel: const methods here
 * change it.
 */
#pragma once

#include "mixer/OutputItemViewSubController.h"

// The track detail panel as its tests drive it: its controls and editors, and the actions
// that its buttons and the channel map page call.
class OutputItemViewSubControllerTestAccess {
public:
    // Taken from the panel class and not written out as numbers, so a test's expected opacity
    // follows a change made there.
    static constexpr double kFadedFaderAlpha = OutputItemViewSubController::kFadedFaderAlpha;
    static constexpr double kBlackoutAlpha = OutputItemViewSubController::kBlackoutAlpha;

    explicit OutputItemViewSubControllerTestAccess(OutputItemViewSubController& panel)
        : panel_(panel)
    {
    }

    TrackDetailView* detailView() const { return panel_.detailView(); }
    const TrackPtr& representedItem() const { return panel_.representedItem(); }
    bool isInLearnInputControlMode() const { return panel_.isInLearnInputControlMode_; }
    bool isLocked() const { return panel_.isLocked(); }
    // Uses the panel's setter instead of writing a field, so whatever the panel does on a change
    // of lock happens in the test too.
    void setIsLocked(bool locked) const { panel_.setIsLocked(locked); }

    // The controls.
    QTXFader* slider() const { return panel_.slider_; }
    QTXFader* smSlider() const { return panel_.smSlider_; }
    QTXFader* xSlider() const { return panel_.xSlider_; }
    QTXFader* ySlider() const { return panel_.ySlider_; }
    Label* powerLabel() const { return panel_.powerLabel_; }
    Label* xyPowerLabel() const { return panel_.xyPowerLabel_; }
    ImageView* valueLabelSmallImage() const { return panel_.valueLabelSmallImage_; }
    Button* topMixerButton() const { return panel_.topMixerButton_; }
    Button* topMixerAudioButton() const { return panel_.topMixerAudioButton_; }
    Button* topLeftMixerButton() const { return panel_.topLeftMixerButton_; }
    Button* boButton() const { return panel_.boButton_; }
    Button* soButton() const { return panel_.soButton_; }
    MixerColorSwatchView* startColorSubView() const { return panel_.startColorSubView_; }
    Button* lockBadge() const { return panel_.lockBadge_; }

    // The actions.
    void changePower(QTXFader* fader) const { panel_.changePower(fader); }
    // Called directly, without a click on the button: a test of the button's own wiring has to
    // press boButton() instead.
    void blackoutTrack() const { panel_.blackoutTrack(); }
    void soloTrack() const { panel_.soloTrack(); }

    // The editors and tools.
    void editTrackPower(int kind) const { panel_.editors_.editTrackPower(kind); }
    void openStartColorPicker() const { panel_.openStartColorPicker(); }
    // Hands the colour straight to the editors, as a choice made, so no pointer input on the
    // chooser is needed.
    void colorChosen(const FRGBColor& color) const { panel_.editors_.colorChosen(color); }
    TrackValueKeypadController* keypad() const { return panel_.editors_.keypad(); }
    ColorChooser* colorChooser() const { return panel_.editors_.colorChooser(); }
    PopoverController* dismissablePopUp() const { return panel_.editors_.dismissablePopUp(); }
    FocusControlView* focusView() const { return panel_.focusView_; }

    // The channel map page and the fixture browser.
    void editChannels() const { panel_.editChannels(); }
    void showOpen() const { panel_.showOpen(); }
    void finishOpen() const { panel_.finishOpen(); }
    void nextAction() const { panel_.nextAction(); }
    // A plain pointer that does not keep the page alive. Ask again after an action that may open
    // or close the page, and do not delete it.
    ViewController* channelsViewController() const { return panel_.channelsViewController_.get(); }
    NavigationController* openViewModalController() const { return panel_.openViewModalController_.get(); }

private:
    // Held by reference, so the panel must outlive this object.
    OutputItemViewSubController& panel_;
};
