#include "shell/StartScreenPresenter.h"

#include "files/DocumentsPresenter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Toolbar.h"
#include "platform/uikit/View.h"
#include "shell/MainViewController.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

StartScreenPresenter::StartScreenPresenter(View& root, DocumentsPresenter& documents)
    : root_(root)
    , documents_(documents)
{
}

StartScreenPresenter::~StartScreenPresenter() = default;

QStringList StartScreenPresenter::exampleProjects()
{
    const QDir folder(FirstRunInstaller::projectsFolder());
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("*.ostrella")}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

void StartScreenPresenter::show()
{
    if (navigation_)
        return;
    startScreen_ = std::make_shared<MainViewController>(
        MainViewController::Actions{[this] { close(), documents_.presentOpenProject(); },
            [this] { close(), documents_.presentSaveProject(); }, [this](const QString& path) { openExample(path); },
            // The manual opens over the start screen, which is there again when it closes.
            [this] { documents_.openUserManual(); }},
        exampleProjects());
    auto* closeItem = new BarButtonItem(
        LocalizedStrings::localizedString(QStringLiteral("Close")), BarButtonItem::Style::Plain, startScreen_.get());
    QObject::connect(closeItem, &BarButtonItem::triggered, closeItem, [this] { close(); });
    startScreen_->navigationItem().setLeftBarButtonItem(closeItem);
    // The screen's title names it for a tab bar; the sheet's bar has the header below it.
    startScreen_->setTitle(QString());
    navigation_ = std::make_shared<NavigationController>(startScreen_);
    startScreen_->setNavigationController(navigation_.get());
    QWidget* sheet = navigation_->view();
    View* root = &root_;
    const QSize size = MainViewController::kSize + QSize(0, kNavigationBarHeight);
    sheet->setParent(root);
    // Centred under the toolbar, so the note that points at the toolbar's add button stays in sight.
    const int consoleHeight = root->height() - Toolbar::kHeight;
    sheet->setGeometry(QRect(
        QPoint((root->width() - size.width()) / 2, Toolbar::kHeight + (consoleHeight - size.height()) / 2), size));
    sheet->show();
    sheet->raise();
}

// The sheet also shows over a show that was never saved by name (an autosave reopened after the
// settings were lost), which an example would replace for good at the next autosave.
void StartScreenPresenter::openExample(const QString& path)
{
    confirmOpen_.openAfterAsking(documents_.hasUnsavedChanges(), [this, path] { confirmedOpen(path); });
}

void StartScreenPresenter::confirmedOpen(const QString& path)
{
    close();
    NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile, path);
}

// The screens go on a later pass: the button that closes them is one of their views.
void StartScreenPresenter::close()
{
    if (!navigation_)
        return;
    navigation_->view()->hide();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [screen = std::move(startScreen_), navigation = std::move(navigation_)] {},
        Qt::QueuedConnection);
    startScreen_.reset();
    navigation_.reset();
}
