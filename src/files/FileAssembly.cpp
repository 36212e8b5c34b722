#include "files/FileAssembly.h"

#include "core/ControllerParts.h"
#include "core/ProjectStore.h"
#include "files/DocumentsPresenter.h"
#include "files/FileTransferPanel.h"
#include "platform/foundation/Folders.h"

FileAssembly::FileAssembly(View& window, const ControllerParts& controller)
    : fileTransfer(std::make_unique<FileTransferPanel>(Folders::dataRoot()))
    , documents(std::make_unique<DocumentsPresenter>(
          window, [&projects = controller.projects] { return projects.hasUnsavedChanges(); }))
{
}

FileAssembly::~FileAssembly() = default;
