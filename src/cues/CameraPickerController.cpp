/*
 * Shows the first camera's live picture and hands on a still when the user takes one. The view has
 * to exist before the camera is set up, because the set-up touches the photo button. Frames then
 * go from the video sink to the viewfinder, while a press goes to the capture object and comes
 * back later through a signal. A photo or a cancel is only announced; closing the picker is left
 * to whoever listens.
 */
#include "cues/CameraPickerController.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace {
const QString kTitle = QStringLiteral("Camera");
const QString kTakePhoto = QStringLiteral("Take Photo");
constexpr int kBarHeight = 44;
constexpr QSize kBarButtonSize{100, 32};
constexpr int kMargin = 10;

QString text(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}

Button* barButton(const QRect& frame, const QString& title, QWidget* parent)
{
    auto* button = new Button(frame, parent);
    button->setTitle(title);
    button->setTitleFont(Fonts::boldSystem(15));
    button->setTitleColor(Qt::white);
    button->setBackgroundImage(Image::named(QStringLiteral("grayButton.png")).stretchable(12, 0));
    button->show();
    return button;
}
} // namespace

CameraPickerController::CameraPickerController(QObject* parent)
    : ViewController(parent)
{
    setTitle(text(kTitle));
    setContentSizeForViewInPopover(kSize);
}

// Defaulted here because the header only forward-declares the Qt camera classes, and the
// unique_ptr members need the complete types to delete them.
CameraPickerController::~CameraPickerController() = default;

bool CameraPickerController::hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void CameraPickerController::loadView()
{
    auto* root = new View(QRect(QPoint(), kSize));
    root->setBackgroundColor(Qt::black);
    auto* title = new Label(QRect(0, 0, kSize.width(), kBarHeight), root);
    title->setText(text(kTitle));
    title->setFont(Fonts::boldSystem(18));
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignCenter);
    Autoresizing::setMask(title, Autoresizing::FlexibleWidth);
    title->show();
    const int barButtonY = (kBarHeight - kBarButtonSize.height()) / 2;
    cancelButton_ = barButton(QRect(QPoint(kMargin, barButtonY), kBarButtonSize), text(ButtonTitle::kCancel), root);
    connect(cancelButton_, &Control::touchUpInside, this, &CameraPickerController::cancelRequested);
    // Laid out from the bottom up: the photo button's top is 620 - 44 - 10 = 566, so the
    // viewfinder runs from 44 to 556 (height 512) and leaves a margin of 10 above the button.
    const int bottomBarTop = kSize.height() - kBarHeight - kMargin;
    viewfinder_ = new ImageView(root);
    viewfinder_->setFrame(QRect(0, kBarHeight, kSize.width(), bottomBarTop - kBarHeight - kMargin));
    Autoresizing::setMask(viewfinder_, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    viewfinder_->show();
    takePhotoButton_ = barButton(
        QRect((kSize.width() - 2 * kBarButtonSize.width()) / 2, bottomBarTop, 2 * kBarButtonSize.width(), kBarHeight),
        text(kTakePhoto), root);
    Autoresizing::setMask(takePhotoButton_,
        Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleTopMargin);
    connect(takePhotoButton_, &Control::touchUpInside, this, &CameraPickerController::takePhoto);
    setView(root);
}

void CameraPickerController::viewWillAppear(bool)
{
    // Called for its effect: startCamera uses takePhotoButton_ without a null check, and loadView
    // is what creates it.
    view();
    startCamera();
}

// Without a camera the picker stays dark and "Take Photo" does nothing.
void CameraPickerController::startCamera()
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    // Comes before the early return, so the button follows the cameras present at each appearance.
    takePhotoButton_->setEnabled(!cameras.isEmpty());
    if (cameras.isEmpty() || camera_)
        return;
    session_ = std::make_unique<QMediaCaptureSession>();
    camera_ = std::make_unique<QCamera>(cameras.front());
    capture_ = std::make_unique<QImageCapture>();
    sink_ = std::make_unique<QVideoSink>();
    session_->setCamera(camera_.get());
    session_->setImageCapture(capture_.get());
    session_->setVideoSink(sink_.get());
    connect(capture_.get(), &QImageCapture::imageCaptured, this,
        [this](int, const QImage& image) { imageCaptured(image); });
    // viewfinder_ becomes null when its view is deleted, so a frame that arrives after that is
    // dropped.
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (viewfinder_)
            viewfinder_->setImage(Image(frame.toImage()));
    });
    camera_->start();
}

void CameraPickerController::viewWillDisappear(bool)
{
    if (camera_)
        camera_->stop();
    emit closed();
}

void CameraPickerController::takePhoto()
{
    // A press is ignored, not queued, when there is no camera (capture_ is null) or Qt is not
    // ready, for example during an unfinished capture.
    if (capture_ && capture_->isReadyForCapture())
        capture_->capture();
}

void CameraPickerController::imageCaptured(const QImage& image)
{
    // A null image is dropped, so receivers of imagePicked need not test for one.
    if (!image.isNull())
        emit imagePicked(image);
}
