#pragma once

#include "platform/uikit/TextField.h"

#include <memory>

class Button;
class MainWindow;
class OstrellaAppDelegate;
class PopUpTextFieldViewController;

// The rename pop-ups of the track and group title buttons. Return renames the selected track
// or the open group and its title button as typed (spaces included); an empty name is
// refused with an alert and the field gets the current name back.
class RenamePopoverPresenter : private TextFieldDelegate {
public:
    static constexpr QSize kSize{320, 100};
    static constexpr QLatin1String kNameTooShort{"Name too short"};
    static constexpr QLatin1String kNameTooShortMessage{"Must be at least 1 character"};

    RenamePopoverPresenter(MainWindow& window, OstrellaAppDelegate& controller);
    ~RenamePopoverPresenter() override;

    // `sender`: the track title button of the master toolbar or the group title button of
    // the group toolbar; any other sender does nothing.
    void openTrackNameEditPopUp(Button* sender);
    PopUpTextFieldViewController* trackTextFieldPopUp() const { return trackTextFieldPopUp_.get(); }
    PopUpTextFieldViewController* groupTextFieldPopUp() const { return groupTextFieldPopUp_.get(); }

private:
    bool textFieldShouldReturn(TextField* field) override;
    bool renameTrack(TextField* field);
    bool renameGroup(TextField* field);
    void refuseEmptyName(TextField* field, const QString& currentName);
    void close();

    MainWindow& window_;
    OstrellaAppDelegate& controller_;
    std::shared_ptr<PopUpTextFieldViewController> trackTextFieldPopUp_;
    std::shared_ptr<PopUpTextFieldViewController> groupTextFieldPopUp_;
};
