#pragma once

#include "platform/uikit/TextField.h"
#include "shell/ToolbarPopovers.h"

#include <QLatin1String>

#include <memory>

class Button;
struct ControllerState;
class ShowData;
struct Screens;
class PopUpTextFieldViewController;

// Renaming from the title buttons: the track title of the master toolbar renames the track of
// the detail panel, the group title of the group toolbar the open group. A name of one
// character or more is taken as typed; an empty one is refused with an alert and the old name
// goes back into the field.
class RenamePopover : private TextFieldDelegate {
public:
    static constexpr QLatin1String kNameTooShortTitle{"Name too short"};
    static constexpr QLatin1String kNameTooShortMessage{"Must be at least 1 character"};

    // The track detail and the alerts are reached through the screens registered.
    RenamePopover(ToolbarPopovers window, ShowData& show, ControllerState& state, const Screens& screens);
    ~RenamePopover() override;

    // Any button but the two title buttons opens nothing.
    void openTrackNameEditPopUp(Button* sender);

    PopUpTextFieldViewController* trackTextFieldPopUp() const { return trackTextFieldPopUp_.get(); }
    PopUpTextFieldViewController* groupTextFieldPopUp() const { return groupTextFieldPopUp_.get(); }

private:
    bool textFieldShouldReturn(TextField* field) override;
    bool renameTrack(TextField* field);
    bool renameGroup(TextField* field);
    void refuseEmptyName(TextField* field, const QString& previousName);
    void closePopover();

    ToolbarPopovers window_;
    ShowData& show_;
    ControllerState& state_;
    const Screens& screens_;
    std::shared_ptr<PopUpTextFieldViewController> trackTextFieldPopUp_;
    std::shared_ptr<PopUpTextFieldViewController> groupTextFieldPopUp_;
};
