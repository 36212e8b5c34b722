/*
 * Carries a cue's picture from the user's choice to the stored files and back to the button that
 * shows it. Album and camera photos meet in imagePickerDidFinishPicking, while a file of the
 * images folder is first assigned to the cue; readable pictures from either way then go through
 * savePicture, which writes under a busy overlay. CuePictureFiles does the file work, and
 * notifications and hooks tell the rest of the program. The cue is fetched through a callback
 * whenever it is needed and may be null. Sheet, alert and pickers are held in members until they
 * have answered.
 */
#include "cues/CuePictureControls.h"

#include "cues/CameraPickerController.h"
#include "cues/CueDetailImageControlHeader.h"
#include "cues/ImagesFolderBrowserController.h"
#include "cues/PhotoAlbum.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/ActivityIndicatorView.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ViewController.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "widgets/BusyLoadingView.h"
#include "widgets/ModalHost.h"

#include <QDateTime>
#include <QImageReader>
#include <QTimer>

namespace {
const QString kConfirmClearImage = QStringLiteral("Confirm Clear Image");
const QString kChooseSource = QStringLiteral("Choose Source");
const QString kPhotoAlbum = QStringLiteral("Photo Album");
const QString kCamera = QStringLiteral("Camera");
const QString kNoCamera = QStringLiteral("No camera found");
const QString kImagesFolder = QStringLiteral("Images Folder");
const QString kImagesTitle = QStringLiteral("Images");
const QString kLoadError = QStringLiteral("Load Error");
const QString kLoadErrorMessage = QStringLiteral("Could not load the selected file");
const QString kCloseTitle = QStringLiteral("Close");
// The pickers' own "Cancel" is not looked up.
const QString kPickerCancel = ButtonTitle::kCancel;
// The confirmation takes OK as the first title after its cancel title and reports it as 1; any
// other index leaves the picture alone.
constexpr int kOKButtonIndex = 1;
// An overlay 96 wide at x = 112 has its middle at 160, the centre of a popover 320 wide.
constexpr QRect kBusyFrame{112, 122, 96, 96};
constexpr QRect kPickerBusyFrame{112, 80, 96, 96};
constexpr double kBusyFadeIn = 0.15;
constexpr double kBusyFadeOut = 0.25;

QString text(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}

// Upright by its orientation tag; null when the file is no picture.
QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

void showLoadError()
{
    AlertView::create(text(kLoadError), text(kLoadErrorMessage), nullptr, text(ButtonTitle::kOK))->show();
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

// std::type_identity_t keeps the second argument out of template deduction: the topic alone fixes
// Payload, and the object is converted to it.
template <class Payload> void post(Topic<Payload> topic, std::type_identity_t<Payload> object)
{
    NotificationCenter::defaultCenter().post(topic, std::move(object));
}
} // namespace

// The cue callback must be callable, since it is invoked without a check, though it may return
// null. Each hook may be left empty.
CuePictureControls::CuePictureControls(
    ViewController& host, std::function<CuePtr()> cue, CuePictureFiles pictures, Hooks hooks)
    : host_(host)
    , cue_(std::move(cue))
    , pictures_(std::move(pictures))
    , hooks_(std::move(hooks))
{
}

CuePictureControls::~CuePictureControls() = default;

// Without the hook the list is empty, so CuePictureFiles finds no other cue sharing a picture and
// deletes its thumbnails.
CueList CuePictureControls::allCues() const
{
    return hooks_.cues ? hooks_.cues() : CueList{};
}

// Call this once for a header: a second call would connect the buttons again, and each click would
// then run its action twice. The header is kept as a plain pointer, so it must live as long as
// this object uses it.
void CuePictureControls::attach(CueDetailImageControlHeader* header)
{
    header_ = header;
    connect(header->imageButton(), &Control::touchUpInside, this, &CuePictureControls::enlargePicture);
    connect(header->imageAssignButton(), &Control::touchUpInside, this, &CuePictureControls::assignPicture);
    connect(header->imageClearButton(), &Control::touchUpInside, this, &CuePictureControls::clearPicture);
}

void CuePictureControls::updateImageButton()
{
    const CuePtr cue = cue_();
    if (!cue || !header_)
        return;
    const QImage thumbnail = pictures_.roundThumbnail(*cue);
    // A null thumbnail means that the cue has no usable picture file, so the stock image for its
    // type stands in.
    header_->imageButton()->setBackgroundImage(
        thumbnail.isNull() ? Image::named(CuePictureFiles::defaultImageName(*cue)) : Image(thumbnail));
}

void CuePictureControls::enlargePicture()
{
    const CuePtr cue = cue_();
    if (!cue)
        return;
    const QString picture = pictures_.picturePath(*cue);
    // The second test catches a path that is set but cannot be turned into a file name, such as
    // one with a folder part on a cue of the images folder.
    if (!CuePictureFiles::hasPicture(*cue) || picture.isEmpty()) {
        // A visualiser cue without a picture gets no source choice from this button. A cue without
        // a type counts as FromTracks and does get it.
        if (cue->cueType().value_or(QTXOstrellaCue::FromTracks) != QTXOstrellaCue::VisualizerData)
            assignPicture();
        return;
    }
    View* view = host_.view();
    // The viewer belongs to the host's view, which may delete it first; the QPointer then turns
    // null and a new one is made here.
    if (!enclosedImageView_)
        enclosedImageView_ = new FullScreenImageContainerView(QRect(QPoint(), view->size()), view);
    enclosedImageView_->show();
    enclosedImageView_->raise();
    enclosedImageView_->openFrom(
        CueDetailImageControlHeader::kImageButtonFrame, Image(CuePictureFiles::loadUpright(picture)));
    closeButton_ = new BarButtonItem(text(kCloseTitle), BarButtonItem::Style::Plain, this);
    connect(closeButton_, &BarButtonItem::triggered, this, &CuePictureControls::close);
    host_.navigationItem().setRightBarButtonItem(closeButton_);
}

void CuePictureControls::close()
{
    host_.navigationItem().setRightBarButtonItem(nullptr);
    if (closeButton_)
        closeButton_->deleteLater();
    closeButton_ = nullptr;
    // The viewer is removed only when its fade ends, and by then these controls may be gone, hence
    // the guarded pointer.
    if (enclosedImageView_)
        enclosedImageView_->fadeOut([alive = QPointer<CuePictureControls>(this)] {
            if (alive)
                alive->removeImageView();
        });
}

void CuePictureControls::removeImageView()
{
    if (enclosedImageView_)
        enclosedImageView_->deleteLater();
    enclosedImageView_ = nullptr;
}

void CuePictureControls::assignPicture()
{
    // The order of these titles must match SourceButton, because the answer comes back as a
    // position: 0 for the album, 1 for the camera, 2 for the images folder.
    sourceSheet_ = ActionSheet::create(text(kChooseSource), this, text(ButtonTitle::kCancel), QString(),
        {text(kPhotoAlbum), text(kCamera), text(kImagesFolder)});
    if (!CameraPickerController::hasCamera())
        sourceSheet_->setButtonDisabled(CameraButton, text(kNoCamera));
    // Beside "Assign Image", clear of the popover's bar.
    if (header_)
        sourceSheet_->showFromRect(header_->imageAssignButton()->geometry(), header_, true);
    else
        sourceSheet_->showInView(host_.view());
}

void CuePictureControls::actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex)
{
    // An answer from a sheet that is no longer the current one is ignored. The member is emptied
    // before the chosen source opens, so a sheet opened from there is not dropped by mistake.
    if (sheet != sourceSheet_.get())
        return;
    sourceSheet_.reset();
    switch (buttonIndex) {
    case PhotoAlbumButton:
        openPhotoAlbum();
        break;
    case CameraButton:
        openCamera();
        break;
    case ImagesFolderButton:
        openImagesFolder();
        break;
    default:
        break;
    }
}

void CuePictureControls::openPhotoAlbum()
{
    // The answer may come after the popover has closed, so the controls are checked before use. A
    // file that is no picture arrives as a null image and ends in the load error.
    PhotoAlbum::choose(host_.view(), [alive = QPointer<CuePictureControls>(this)](const QString& path) {
        if (alive)
            alive->imagePickerDidFinishPicking(readPicture(path));
    });
}

void CuePictureControls::openCamera()
{
    auto* window = qobject_cast<View*>(host_.view()->window());
    if (!window)
        return;
    // One modal host is made at first use and kept for later pickers; the connections below and
    // pictureFromCamera rely on it being there.
    if (!modalHost_)
        modalHost_ = std::make_unique<ModalHost>(*window);
    post(NotificationName::TurnOnCameraNotification);
    cameraPicker_ = std::make_shared<CameraPickerController>();
    connect(cameraPicker_.get(), &CameraPickerController::imagePicked, this, &CuePictureControls::pictureFromCamera);
    connect(cameraPicker_.get(), &CameraPickerController::cancelRequested, this, [this] { modalHost_->dismiss(); });
    // Picking and cancelling merely ask the modal host to dismiss. The camera is announced as off
    // here, when the picker reports that it has closed, so both ways out share one ending. The
    // move empties cameraPicker_ at once, and cameraPicker() returns null from then on.
    connect(cameraPicker_.get(), &CameraPickerController::closed, this, [this] {
        // The picker goes on a later pass: its own button may be reporting.
        QTimer::singleShot(0, this, [picker = std::move(cameraPicker_)] {});
        post(NotificationName::TurnOffCameraNotification);
    });
    modalHost_->present(cameraPicker_, ModalHost::Style::FormSheet);
}

// The photo is kept in the album as well, as the camera's photos are.
void CuePictureControls::pictureFromCamera(const QImage& photo)
{
    PhotoAlbum::save(photo, QDateTime::currentDateTimeUtc());
    modalHost_->dismiss();
    imagePickerDidFinishPicking(photo);
}

void CuePictureControls::imagePickerDidFinishPicking(const QImage& image)
{
    if (image.isNull()) {
        showLoadError();
        return;
    }
    // The photo exists so far only in memory, so it is also stored as a new picture file, not just
    // as thumbnails.
    savePicture(image, true, kPickerBusyFrame);
}

void CuePictureControls::clearPicture()
{
    confirmation_ = AlertView::create(
        text(kConfirmClearImage), QString(), this, text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)});
    confirmation_->show();
}

void CuePictureControls::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    if (alert != confirmation_.get())
        return;
    confirmation_.reset();
    const CuePtr cue = cue_();
    if (buttonIndex != kOKButtonIndex || !cue)
        return;
    // This comes first because the listeners and the button read the cue's path, which must
    // already be empty when they do.
    pictures_.clearPicture(*cue, allCues());
    post(NotificationName::ShowContentDidChange);
    updateImageButton();
    post(NotificationName::UpdateCoverFlow, cue);
}

void CuePictureControls::openImagesFolder()
{
    openViewController_ = std::make_shared<ImagesFolderBrowserController>(pictures_);
    openViewController_->setTitle(text(kImagesTitle));
    openViewController_->setDelegate([this](const QString& path) { imageSelectorDidChooseImage(path); });
    auto* cancel = new BarButtonItem(kPickerCancel, BarButtonItem::Style::Bordered, openViewController_.get());
    connect(cancel, &BarButtonItem::triggered, this, &CuePictureControls::returnFromBrowser);
    openViewController_->navigationItem().setLeftBarButtonItem(cancel);
    // Cancel takes the place of the back button because returnFromBrowser also releases the
    // browser, restores the popover size and calls the hook, which a plain step back would not do.
    openViewController_->navigationItem().setHidesBackButton(true);
    if (host_.navigationController())
        host_.navigationController()->pushViewController(openViewController_, true);
}

void CuePictureControls::returnFromBrowser()
{
    // The pop is not animated, so the host is on top again before its size is set and before an
    // error alert or the busy overlay appears.
    if (host_.navigationController())
        host_.navigationController()->popToRootViewController(false);
    // The browser's own button or thumbnail is still reporting: it goes on a later pass.
    QTimer::singleShot(0, this, [browser = std::move(openViewController_)] {});
    host_.setContentSizeForViewInPopover(kReturnedSize);
    if (hooks_.returned)
        hooks_.returned();
}

void CuePictureControls::imageSelectorDidChooseImage(const QString& path)
{
    returnFromBrowser();
    const QImage image = readPicture(path);
    const CuePtr cue = cue_();
    // The order matters: an unreadable file or a missing cue stops the test before the cue's path
    // is changed.
    if (image.isNull() || !cue || !pictures_.assignImagesFolderPicture(*cue, path)) {
        showLoadError();
        return;
    }
    post(NotificationName::ShowContentDidChange);
    post(NotificationName::UpdateStacksImageCache);
    if (hooks_.pictureChosen)
        hooks_.pictureChosen();
    // The file is already in place, so only thumbnails are written. saveImagesFromImage then
    // returns false, which keeps savePicture from calling pictureChosen a second time.
    savePicture(image, false, kBusyFrame);
}

// The overlay is on screen before the main thread is busy writing the thumbnails.
void CuePictureControls::savePicture(const QImage& image, bool saveOriginal, const QRect& busyFrame)
{
    QPointer<BusyLoadingView> busy = new BusyLoadingView(busyFrame, host_.view());
    busy->setMessageString(text(BusyLoadingView::loadingText));
    busy->setAlpha(0.0);
    busy->show();
    busy->activityView()->startAnimating();
    QPointer<CuePictureControls> alive = this;
    // Writing starts when the fade-in has ended. The popover may close during the fade, so both
    // the controls and the overlay are checked again, and the image is captured by value to
    // outlast the caller.
    Animation(kBusyFadeIn).alpha(busy, 1.0).commit([alive, busy, image, saveOriginal] {
        if (!alive || !busy)
            return;
        // The cue is asked for now, not when the picture was picked. Without one nothing is
        // written and the overlay just fades out.
        if (const CuePtr cue = alive->cue_()) {
            const bool written = alive->pictures_.saveImagesFromImage(image, *cue, saveOriginal, alive->allCues());
            // A new original is a new picture path, or none when it could not be written.
            if (saveOriginal)
                post(NotificationName::ShowContentDidChange);
            if (written) {
                post(NotificationName::UpdateStacksImageCache);
                if (alive->hooks_.pictureChosen)
                    alive->hooks_.pictureChosen();
            }
            post(NotificationName::UpdateCoverFlow, cue);
        }
        busy->activityView()->stopAnimating();
        // The button is redrawn after the writing, so it finds the new round thumbnail on disk.
        // The two checks are separate so that the overlay is deleted even if the controls have
        // gone.
        Animation(kBusyFadeOut).alpha(busy, 0.0).commit([alive, busy] {
            if (alive)
                alive->updateImageButton();
            if (busy)
                busy->deleteLater();
        });
    });
}
