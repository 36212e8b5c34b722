/*
 * Puts the project, document and manual screens over the window through modal_. Screens with a
 * plain close button go through presentInNavigation(), which wraps them in a NavigationController:
 * forms get Cancel on the left, viewers Done on the right. The panel for a handed-over file takes
 * another path: it first waits on panelTimer_, and its own three buttons carry the caller's
 * answers.
 */
#include "files/DocumentsPresenter.h"

#include "files/DocumentViewController.h"
#include "files/ExternalFileOpenViewController.h"
#include "files/OpenOtherDocsViewController.h"
#include "files/OpenViewController.h"
#include "files/SaveViewController.h"
#include "files/UserManualViewController.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/MainTimer.h"
#include "platform/uikit/NavigationController.h"
#include "show/FirstRunInstaller.h"

DocumentsPresenter::DocumentsPresenter(View& window, std::function<bool()> hasUnsavedChanges)
    : hasUnsavedChanges_(std::move(hasUnsavedChanges))
    , modal_(window)
    , panelTimer_(std::make_unique<MainTimer>())
{
}

DocumentsPresenter::~DocumentsPresenter() = default;

// Null when nothing is presented or when what is presented is not a NavigationController.
NavigationController* DocumentsPresenter::presented() const
{
    return qobject_cast<NavigationController*>(modal_.presented());
}

void DocumentsPresenter::presentInNavigation(
    std::shared_ptr<ViewController> screen, const QString& title, bool closeOnLeft, ModalHost::Style style)
{
    // An empty title leaves the screen's own title untouched.
    if (!title.isEmpty())
        screen->setTitle(LocalizedStrings::localizedString(title));
    auto* close = new BarButtonItem(LocalizedStrings::localizedString(closeOnLeft ? kCancelTitle : kDoneTitle),
        closeOnLeft ? BarButtonItem::Style::Bordered : BarButtonItem::Style::Done, screen.get());
    // The button itself is the context, so Qt drops the connection when the button goes.
    QObject::connect(close, &BarButtonItem::triggered, close, [this] { dismissModalScreen(true); });
    if (closeOnLeft)
        screen->navigationItem().setLeftBarButtonItem(close);
    else
        screen->navigationItem().setRightBarButtonItem(close);
    modal_.present(std::make_shared<NavigationController>(std::move(screen)), style);
}

void DocumentsPresenter::presentSaveProject()
{
    presentInNavigation(std::make_shared<SaveViewController>(FirstRunInstaller::projectsFolder()), kSaveTitle, true,
        ModalHost::Style::FormSheet);
}

void DocumentsPresenter::presentOpenProject()
{
    // The check is handed over, not its result, so the answer is not fixed when the screen is
    // made.
    presentInNavigation(std::make_shared<OpenViewController>(FirstRunInstaller::projectsFolder(), hasUnsavedChanges_),
        kOpenTitle, true, ModalHost::Style::FormSheet);
}

void DocumentsPresenter::presentOtherDocuments()
{
    auto screen
        = std::make_shared<OpenOtherDocsViewController>(Folders::documents(), DataHome::standard().visualiser());
    presentInNavigation(std::move(screen), kDocumentsTitle, true, ModalHost::Style::FormSheet);
}

void DocumentsPresenter::openUserManual()
{
    presentInNavigation(std::make_shared<UserManualViewController>(), QString(), false, ModalHost::Style::FullScreen);
}

void DocumentsPresenter::dismissModalScreen(bool animated)
{
    modal_.dismiss(animated);
}

void DocumentsPresenter::presentDocumentViewer(const QString& path)
{
    auto viewer = std::make_shared<DocumentViewController>();
    // Presented before loading: the viewer lays its pages out at the width its view has when the
    // document is loaded, and again if that width changes later.
    presentInNavigation(viewer, QString(), false, ModalHost::Style::FullScreen);
    viewer->loadDocumentPath(path);
}

void DocumentsPresenter::presentExternalFilePanel(const HandedOverFile& stored, ExternalFileAnswers answers)
{
    // The callback keeps its own file and answers, since the caller's may be gone when the timer
    // fires.
    panelTimer_->start(kExternalPanelDelay, false,
        [this, stored, answers = std::move(answers)] { showExternalFilePanel(stored, answers); });
}

void DocumentsPresenter::showExternalFilePanel(const HandedOverFile& stored, const ExternalFileAnswers& answers)
{
    auto panel = std::make_shared<ExternalFileOpenViewController>(stored);
    panel->view();
    std::function<void()> open = answers.open;
    // Only a project goes through confirmOpen_. The unsaved changes are looked up when OK is
    // touched, not when the panel appears. The lambda copies open before the assignment, so inside
    // it open is still the plain answer and does not call itself.
    if (stored.kind == HandedOverFile::Kind::Project)
        open = [this, open] { confirmOpen_.openAfterAsking(hasUnsavedChanges(), open); };
    // The panel is the context of all three connections, so they end with it, and each holds its
    // own copy of its answer.
    QObject::connect(panel->okButton(), &Control::touchUpInside, panel.get(), open);
    QObject::connect(panel->cancelButton(), &Control::touchUpInside, panel.get(), answers.keep);
    QObject::connect(panel->trashButton(), &BarButtonItem::triggered, panel.get(), answers.trash);
    modal_.present(std::make_shared<NavigationController>(std::move(panel)), ModalHost::Style::FormSheet);
}
