#pragma once

#include "cues/CueDetailEditor.h"
#include "cues/CuePictureControls.h"
#include "cues/CuePictureFiles.h"
#include "cues/FullScreenImageContainerView.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"
#include "screens/CueDetailScreen.h"

#include <functional>
#include <memory>

class Button;
class CueDetailImageControlHeader;
class ImagesFolderBrowserController;
class Label;
class Slider;
class View;

// The cue detail popover's screen: a cue's picture, name and fade time, the action of its
// type (freeze, re-record from input, make editable) and its MIDI trigger; a visualiser cue
// shows name, fade and its fixture's details. Every accepted change goes into the cue at once;
// only Return applies typed text, so closing discards what is being typed.
class CueDetailViewController : public ViewController,
                                public CueDetailScreen,
                                private TextFieldDelegate,
                                private AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr QSize kOpenSize{320, 320};
    static constexpr QSize kReturnedSize{320, 356};
    static constexpr int kRowHeight = 44;

    // What the screen asks of the application around it.
    struct Services {
        std::function<bool(const QString&)> nameTaken;
        std::function<void()> reloadCueView;
        std::function<const CueList&()> cues;
        std::function<bool()> midiAvailable;
        std::function<void(bool animated)> dismiss;
    };

    CueDetailViewController(CuePtr cue, CuePictureFiles pictures, Services services);
    ~CueDetailViewController() override;

    CuePtr representedCue() const override { return editor_.cue(); }
    bool representsStackItem() const override { return false; }
    void dismissPopover(bool animated) override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The header's actions.
    void enlargePicture() { pictureControls_.enlargePicture(); }
    void assignPicture() { pictureControls_.assignPicture(); }
    void clearPicture() { pictureControls_.clearPicture(); }
    // The source sheet's "Images Folder": the browser takes the popover's content.
    void openImagesFolder() { pictureControls_.openImagesFolder(); }
    void openPhotoAlbum() { pictureControls_.openPhotoAlbum(); }
    void openCamera() { pictureControls_.openCamera(); }
    // The viewer's "Close".
    void close() { pictureControls_.close(); }
    // The images folder browser handed over a file.
    void imageSelectorDidChooseImage(const QString& path) { pictureControls_.imageSelectorDidChooseImage(path); }
    void updateImageButton() { pictureControls_.updateImageButton(); }
    // The learned trigger's text ("MIDI - text "), empty for none; updateData shows it.
    void setMidiCommandText(const QString& text) { midiCommandText_ = text; }
    const QString& midiCommandText() const { return midiCommandText_; }
    void updateData();

    CueDetailImageControlHeader* imageHeaderView() const { return imageHeaderView_; }
    TextField* nameField() const { return textField_; }
    TextField* fadeField() const { return valueLabelField_; }
    Slider* fadeSlider() const { return sliderCtl_; }
    Button* actionRow() const { return actionRow_; }
    Button* midiRow() const { return midiRow_; }
    View* visualiserPanel() const { return wygDetailView_; }
    FullScreenImageContainerView* imageViewer() const { return pictureControls_.imageViewer(); }
    ImagesFolderBrowserController* imagesBrowser() const { return pictureControls_.imagesBrowser(); }
    CameraPickerController* cameraPicker() const { return pictureControls_.cameraPicker(); }

protected:
    void loadView() override;

private:
    bool textFieldShouldReturn(TextField* field) override;
    bool textFieldShouldChangeCharacters(
        TextField* field, int position, int length, const QString& replacement) override;
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;

    int cueType() const;
    void buildRows(View* root);
    Button* makeActionRow(int y, View* root, void (CueDetailViewController::*selected)());
    void buildVisualiserPanel(View* root, int y);
    void refreshRows();
    bool actionRowSelectable() const;
    void selectActionRow();
    void selectMIDIRow();
    void showAlert(const QString& title, const QString& message);
    void sliderAction();

    CueDetailEditor editor_;
    Services services_;
    CuePictureControls pictureControls_;
    CueDetailImageControlHeader* imageHeaderView_ = nullptr;
    TextField* textField_ = nullptr;
    TextField* valueLabelField_ = nullptr;
    Slider* sliderCtl_ = nullptr;
    Button* actionRow_ = nullptr;
    Button* midiRow_ = nullptr;
    View* wygDetailView_ = nullptr;
    std::shared_ptr<AlertView> confirmation_;
    QString midiCommandText_;
};
