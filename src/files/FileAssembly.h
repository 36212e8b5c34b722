#pragma once

#include <memory>

class DocumentsPresenter;
class FileTransferPanel;
class View;
struct ControllerParts;

// The file screens: the file transfer panel and the modal project and document screens over
// the window.
struct FileAssembly {
    FileAssembly(View& window, const ControllerParts& parts);
    ~FileAssembly();
    FileAssembly(const FileAssembly&) = delete;
    FileAssembly& operator=(const FileAssembly&) = delete;

    std::unique_ptr<FileTransferPanel> fileTransfer;
    std::unique_ptr<DocumentsPresenter> documents;
};
