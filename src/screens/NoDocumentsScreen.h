#pragma once

#include "screens/DocumentsScreen.h"

// No modal screens: nothing opens, and a handed-over file's panel is never answered.
class NoDocumentsScreen : public DocumentsScreen {
public:
    void dismissModalScreen(bool) override {}
    void presentDocumentViewer(const QString&) override {}
    void presentExternalFilePanel(const HandedOverFile&, ExternalFileAnswers) override {}
};
