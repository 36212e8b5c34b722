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
class CueDetailImageControlHeader;
class ImagesFolderBrowserController;
class ViewController;

// The picture strip of a detail popover at work: the picture button shows the cue's rounded
// thumbnail and opens the full-screen viewer (or the source choice without a picture),
// "Assign Image" offers the images folder, whose chosen file becomes the cue's picture, and
// "Clear" asks first and then drops the picture, keeping its file.
class CuePictureControls : public QObject, private AlertViewDelegate, private ActionSheetDelegate {
    Q_OBJECT
public:
    static constexpr QSize kReturnedSize{320, 356};

    struct Hooks {
        std::function<CueList()> cues;
        // A picture was taken from the images folder.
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
    void close();
    void imageSelectorDidChooseImage(const QString& path);

    FullScreenImageContainerView* imageViewer() const { return enclosedImageView_; }
    ImagesFolderBrowserController* imagesBrowser() const { return openViewController_.get(); }

private:
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex) override;
    void returnFromBrowser();
    void savePicture(const QImage& image);
    void removeImageView();
    CueList allCues() const;

    ViewController& host_;
    std::function<CuePtr()> cue_;
    CuePictureFiles pictures_;
    Hooks hooks_;
    CueDetailImageControlHeader* header_ = nullptr;
    QPointer<FullScreenImageContainerView> enclosedImageView_;
    std::shared_ptr<ImagesFolderBrowserController> openViewController_;
    std::shared_ptr<AlertView> confirmation_;
    std::shared_ptr<ActionSheet> sourceSheet_;
    BarButtonItem* closeButton_ = nullptr;
};
