/*
 * Builds one screen, its navigation wrapper and a backdrop on the first showFileTransfer() and
 * reuses them until close() tears them down together. The Done button leads to cancelPanel(),
 * which closes at once or, while sharing is on, leaves the closing to the alert's callback. The
 * destructor takes the same close() path, without a question.
 */
#include "files/FileTransferPanel.h"

#include "files/HTTPFileServerViewController.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationController.h"
#include "show/NotificationNames.h"
#include "widgets/ModalBackdrop.h"

namespace {
// Cancel comes first with index 0, so OK, the single other button, is 1.
constexpr int kOkButtonIndex = 1;

QString text(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}
} // namespace

FileTransferPanel::FileTransferPanel(QString home, QObject* parent)
    : QObject(parent)
    , home_(std::move(home))
{
}

FileTransferPanel::~FileTransferPanel()
{
    close();
}

void FileTransferPanel::showFileTransfer(QWidget* over)
{
    if (!screen_) {
        screen_ = std::make_shared<HTTPFileServerViewController>(home_);
        screen_->copyHTMLResources();
        auto* done = new BarButtonItem(text("Done"), BarButtonItem::Style::Done, screen_.get());
        connect(done, &BarButtonItem::triggered, this, &FileTransferPanel::cancelPanel);
        screen_->navigationItem().setRightBarButtonItem(done);
        navigation_ = std::make_unique<NavigationController>(screen_);
    }
    if (!backdrop_)
        backdrop_ = new ModalBackdrop(*over, ModalBackdrop::Style::FormSheet);
    backdrop_->raise();
    sheet_ = navigation_->view();
    backdrop_->hold(sheet_);
}

void FileTransferPanel::cancelPanel()
{
    if (screen_ && screen_->sharingEnabled()) {
        auto confirmation = AlertView::create(text("Confirm"), text("HTTP connections will be closed"), this,
            LocalizedStrings::localizedString(ButtonTitle::kCancel),
            {LocalizedStrings::localizedString(ButtonTitle::kOK)});
        confirmation->setTag(kCloseConfirmationTag);
        confirmation->show();
        return;
    }
    close();
}

void FileTransferPanel::turnOffSharing()
{
    if (screen_)
        screen_->turnOffSharing();
}

void FileTransferPanel::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    if (alert->tag() == kCloseConfirmationTag && buttonIndex == kOkButtonIndex)
        close();
}

void FileTransferPanel::close()
{
    // Without a screen there is nothing to undo, so a second call, such as the destructor's after
    // Done, does nothing.
    if (!screen_)
        return;
    screen_->turnOffSharing();
    screen_->viewWillDisappear(true);
    // Read before the reset below destroys the screen that holds the flag.
    const bool uploadedVisualiserFiles = screen_->didLoadWYSIWYGFiles();
    if (sheet_)
        sheet_->hide();
    navigation_.reset();
    screen_.reset();
    // Deleting through the QPointer also nulls it, so the next showFileTransfer() makes a new
    // backdrop. The notification goes out last, when the panel is already empty.
    delete backdrop_.data();
    if (uploadedVisualiserFiles)
        NotificationCenter::defaultCenter().post(NotificationName::WYSIWYGContentsDidChange);
}
