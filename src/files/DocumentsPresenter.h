#pragma once

#include "platform/foundation/ButtonTitle.h"
#include "screens/DocumentsScreen.h"
#include "widgets/ConfirmOpenQuestion.h"
#include "widgets/ModalHost.h"

#include <functional>
#include <memory>

class MainTimer;
class NavigationController;
class View;

// The modal screens over the main window: project save and open, the document pickers, the
// document viewer and the user manual, and the panel about a file another application handed
// over. Each opening builds its screens anew inside a navigation bar with "Cancel" or
// "Done"; closing releases them.
class DocumentsPresenter : public DocumentsScreen {
public:
    static constexpr double kExternalPanelDelay = 0.5;
    static constexpr QLatin1String kSaveTitle{"Save Project"};
    static constexpr QLatin1String kOpenTitle{"Open Project"};
    static constexpr QLatin1String kDocumentsTitle{"Other Documents"};
    static constexpr QLatin1String kCancelTitle = ButtonTitle::kCancel;
    static constexpr QLatin1String kDoneTitle{"Done"};

    // hasUnsavedChanges: whether the show changed since it was saved or opened.
    DocumentsPresenter(View& window, std::function<bool()> hasUnsavedChanges);
    ~DocumentsPresenter() override;

    void presentSaveProject();
    void presentOpenProject();
    void presentOtherDocuments();
    void openUserManual();
    bool isPresenting() const { return modal_.isPresenting(); }
    // Whether opening a project would lose changes to the show.
    bool hasUnsavedChanges() const { return !hasUnsavedChanges_ || hasUnsavedChanges_(); }
    // The navigation controller shown, or null.
    NavigationController* presented() const;

    void dismissModalScreen(bool animated) override;
    void presentDocumentViewer(const QString& path) override;
    void presentExternalFilePanel(const HandedOverFile& stored, ExternalFileAnswers answers) override;

private:
    // Wraps the screen in a navigation bar whose left or right button closes it.
    void presentInNavigation(
        std::shared_ptr<ViewController> screen, const QString& title, bool closeOnLeft, ModalHost::Style style);
    void showExternalFilePanel(const HandedOverFile& stored, const ExternalFileAnswers& answers);

    std::function<bool()> hasUnsavedChanges_;
    // A handed-over project opens over unsaved changes only once confirmed, as Open does;
    // Cancel leaves the panel up.
    ConfirmOpenQuestion confirmOpen_;
    ModalHost modal_;
    std::unique_ptr<MainTimer> panelTimer_;
};
