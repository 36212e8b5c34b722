/*
 * Builds the file transfer panel and the document presenter for one window.
 */
#include "files/FileScreens.h"

#include "core/OstrellaAppDelegate.h"
#include "core/ProjectStore.h"
#include "files/DocumentsPresenter.h"
#include "files/FileTransferPanel.h"
#include "platform/foundation/Folders.h"

// The callback keeps a reference to controller and asks it afresh on each call, so controller must
// outlive documents.
FileScreens::FileScreens(View& window, OstrellaAppDelegate& controller)
    : fileTransfer(std::make_unique<FileTransferPanel>(Folders::dataRoot()))
    , documents(std::make_unique<DocumentsPresenter>(
          window, [&controller] { return controller.projects().hasUnsavedChanges(); }))
{
}

FileScreens::~FileScreens() = default;
