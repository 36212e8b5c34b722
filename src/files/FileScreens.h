#pragma once

#include <memory>

class DocumentsPresenter;
class FileTransferPanel;
class OstrellaAppDelegate;
class View;

// The file screens: the file transfer panel and the modal project and document screens over
// the window.
struct FileScreens {
    FileScreens(View& window, OstrellaAppDelegate& controller);
    ~FileScreens();
    FileScreens(const FileScreens&) = delete;
    FileScreens& operator=(const FileScreens&) = delete;

    std::unique_ptr<FileTransferPanel> fileTransfer;
    std::unique_ptr<DocumentsPresenter> documents;
};
