#pragma once

#include "mixer/TrackValueKeypadController.h"
#include "platform/foundation/Color.h"
#include "platform/uikit/PopoverController.h"
#include "show/ShowData.h"
#include "widgets/ColorChooser.h"
#include "widgets/ColorChooserDelegate.h"

#include <QPointer>

#include <memory>
#include <optional>

class OutputItemViewSubController;

// The track detail panel's editors in its kept popover: the value keypad for the level, X or
// Y and the colour chooser for the start or end colour. Both follow the shown track, close
// with their popover and close when the edited cue is locked.
class TrackDetailEditors : public ColorChooserDelegate {
public:
    using ProjectColors = decltype(ShowData::projectColors);
    static constexpr int kStartColor = 0;
    static constexpr int kEndColor = 1;

    explicit TrackDetailEditors(OutputItemViewSubController& panel);
    ~TrackDetailEditors() override;

    void setProjectColors(ProjectColors* colors) { projectColors_ = colors; }

    // The value keypad for the level (0), X (1) or Y (2); Done hides it in its popover.
    void editTrackPower(int kind);
    void closePowerValueEdit();
    void openColorPicker(int index);
    void colorChosen(const FRGBColor& color) override;
    void colorChosenTapedOk(const FRGBColor& color, bool ok) override;
    // The open keypad or colour chooser shows the track's value as it is now.
    void reload();
    // The faders beside the open keypad stay usable; they are made anew at every refresh.
    void setPassthroughViews();
    // The keypad and the colour chooser edit the cue that has just been locked.
    void closeForLock();
    // Whichever way the popover went, its editors go with it: repeats stop, observers end.
    void popoverClosed();
    // Closes the popover at once, as the panel goes.
    void dismiss();

    TrackValueKeypadController* keypad() const { return keypad_.get(); }
    ColorChooser* colorChooser() const { return colorChooser_; }
    PopoverController* dismissablePopUp() const { return dismissablePopUp_; }

private:
    OutputItemViewSubController& panel_;
    QPointer<PopoverController> dismissablePopUp_;
    std::unique_ptr<TrackValueKeypadController> keypad_;
    // A closed keypad's controller may be the one whose button closed it: it goes later.
    std::unique_ptr<TrackValueKeypadController> closedKeypad_;
    QPointer<ColorChooser> colorChooser_;
    int colorButtonIndexToChange_ = 0;
    std::optional<Color> oldColor_;
    ProjectColors* projectColors_ = nullptr;
    // The chooser edits its slots in place; they go back to the show when it closes.
    ColorChooser::ProjectColorList chooserColors_;
};
