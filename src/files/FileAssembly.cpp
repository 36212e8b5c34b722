/*
 * Builds the file transfer panel over the data root and the document presenter over the window.
 */
#include "files/FileAssembly.h"

#include "core/ControllerParts.h"
#include "files/DocumentsPresenter.h"
#include "files/FileTransferPanel.h"
#include "platform/foundation/Folders.h"

FileAssembly::FileAssembly(View& window, const ControllerParts& parts)
    : fileTransfer(std::make_unique<FileTransferPanel>(Folders::dataRoot()))
    , documents(std::make_unique<DocumentsPresenter>(window, parts.hasUnsavedChanges))
{
}

// Defaulted here because unique_ptr must see the complete types to delete them, and the header
// only declares them.
FileAssembly::~FileAssembly() = default;
