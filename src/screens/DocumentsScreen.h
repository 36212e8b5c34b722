#pragma once

#include "screens/HandedOverFile.h"

#include <QString>

#include <functional>

// What the application controller needs of the modal screens over the main window: closing
// the one shown, the document viewer, and the panel about a file another application handed
// over.
class DocumentsScreen {
public:
    // The panel's answers: open the stored file now, throw it away, or keep it for later.
    struct ExternalFileAnswers {
        std::function<void()> open;
        std::function<void()> trash;
        std::function<void()> keep;
    };

    virtual ~DocumentsScreen() = default;
    virtual void dismissModalScreen(bool animated) = 0;
    // Shows the document full screen, with "Done" to close it.
    virtual void presentDocumentViewer(const QString& path) = 0;
    // Half a second later, the panel naming the stored file.
    virtual void presentExternalFilePanel(const HandedOverFile& stored, ExternalFileAnswers answers) = 0;
};
