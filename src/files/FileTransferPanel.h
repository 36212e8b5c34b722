#pragma once

#include "platform/uikit/AlertView.h"
#include "screens/FileServerScreen.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class HTTPFileServerViewController;
class ModalBackdrop;
class NavigationController;

// Keeps the "File Transfer" screen while it is shown: creates it on demand with a "Done"
// button, shows it as a sheet over the dimmed window, and closes it (asking first while the server
// runs). Closing after a visualiser upload posts WYSIWYGContentsDidChange.
class FileTransferPanel : public QObject, public FileServerScreen, private AlertViewDelegate {
    Q_OBJECT
public:
    // The question asked before a running server is closed.
    static constexpr int kCloseConfirmationTag = 3636;

    explicit FileTransferPanel(QString home, QObject* parent = nullptr);
    ~FileTransferPanel() override;

    void showFileTransfer(QWidget* over);
    void cancelPanel();
    void turnOffSharing() override;
    HTTPFileServerViewController* screen() const { return screen_.get(); }
    QWidget* sheet() const { return sheet_; }

private:
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    void close();

    const QString home_;
    std::shared_ptr<HTTPFileServerViewController> screen_;
    std::unique_ptr<NavigationController> navigation_;
    QPointer<QWidget> sheet_;
    // Dims the window around the sheet and keeps touches off it.
    QPointer<ModalBackdrop> backdrop_;
};
