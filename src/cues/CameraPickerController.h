#pragma once

#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ViewController.h"

#include <QPointer>

#include <memory>

class QCamera;
class QImage;
class QImageCapture;
class QMediaCaptureSession;
class QVideoSink;

// The camera picker: the first camera's live picture with "Take Photo" and "Cancel". The
// camera runs only while the picker is shown; the photo taken is handed on as it came.
class CameraPickerController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{540, 620};

    explicit CameraPickerController(QObject* parent = nullptr);
    ~CameraPickerController() override;

    // Whether the desktop has a camera to offer.
    static bool hasCamera();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void takePhoto();
    // The capture path: the camera delivered a still.
    void imageCaptured(const QImage& image);

    Button* takePhotoButton() const { return takePhotoButton_; }
    Button* cancelButton() const { return cancelButton_; }

signals:
    void imagePicked(const QImage& image);
    void cancelRequested();
    // The picker left the screen, whichever way.
    void closed();

protected:
    void loadView() override;

private:
    void startCamera();

    QPointer<ImageView> viewfinder_;
    QPointer<Button> takePhotoButton_;
    QPointer<Button> cancelButton_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QImageCapture> capture_;
    std::unique_ptr<QVideoSink> sink_;
};
