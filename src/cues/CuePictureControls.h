#pragma once

#include "cues/CuePictureFiles.h"
#include "cues/FullScreenImageContainerView.h"
#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/AlertView.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class BarButtonItem;
class CameraPickerController;
class CueDetailImageControlHeader;
class ImagesFolderBrowserController;
class ModalHost;
class ViewController;

// The picture strip of a detail popover at work: the picture button shows the cue's rounded
// thumbnail and opens the full-screen viewer (or the source choice without a picture),
// "Assign Image" offers the photo album, the camera and the images folder: a file of the images
// folder becomes the cue's picture as it is, a photo from the album or the camera is stored as
// a new picture file. "Clear" asks first and then drops the picture, keeping its file.
class CuePictureControls : public QObject, private AlertViewDelegate, private ActionSheetDelegate {
    Q_OBJECT
public:
    static constexpr QSize kReturnedSize{320, 356};
    enum SourceButton { PhotoAlbumButton, CameraButton, ImagesFolderButton };

    struct Hooks {
        std::function<CueList()> cues;
        // A picture was taken from the images folder, or a new picture file was written.
        std::function<void()> pictureChosen;
        // The browser gave the popover back.
        std::function<void()> returned;
    };

    CuePictureControls(ViewController& host, std::function<CuePtr()> cue, CuePictureFiles pictures, Hooks hooks);
    ~CuePictureControls() override;

    // Connects the strip's three buttons.
    void attach(CueDetailImageControlHeader* header);

    void updateImageButton();
    void enlargePicture();
    void assignPicture();
    void clearPicture();
    void openImagesFolder();
    // The system's file dialog over the photo album.
    void openPhotoAlbum();
    // The camera picker, modally over the window.
    void openCamera();
    // A photo from the album or the camera becomes a new picture file of the cue.
    void imagePickerDidFinishPicking(const QImage& image);
    void close();
    void imageSelectorDidChooseImage(const QString& path);

    FullScreenImageContainerView* imageViewer() const { return enclosedImageView_; }
    ImagesFolderBrowserController* imagesBrowser() const { return openViewController_.get(); }
    CameraPickerController* cameraPicker() const { return cameraPicker_.get(); }

private:
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex) override;
    void returnFromBrowser();
    void pictureFromCamera(const QImage& photo);
    void savePicture(const QImage& image, bool saveOriginal, const QRect& busyFrame);
    void removeImageView();
    CueList allCues() const;

    ViewController& host_;
    std::function<CuePtr()> cue_;
    CuePictureFiles pictures_;
    Hooks hooks_;
    CueDetailImageControlHeader* header_ = nullptr;
    QPointer<FullScreenImageContainerView> enclosedImageView_;
    std::shared_ptr<ImagesFolderBrowserController> openViewController_;
    std::shared_ptr<CameraPickerController> cameraPicker_;
    std::unique_ptr<ModalHost> modalHost_;
    std::shared_ptr<AlertView> confirmation_;
    std::shared_ptr<ActionSheet> sourceSheet_;
    BarButtonItem* closeButton_ = nullptr;
};
