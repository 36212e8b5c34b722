#pragma once

#include "widgets/ConfirmOpenQuestion.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MainViewController;
class DocumentsPresenter;
class NavigationController;
class View;

// Greets a first launch: the start screen in a sheet over the main window, offering the
// example projects. Choosing one opens it in the console and closes the sheet, as does
// "Close"; over a show with unsaved changes it asks first, as Open does.
class StartScreenPresenter {
public:
    static constexpr int kNavigationBarHeight = 44;

    // The sheet opens over root; its project buttons open the documents' screens.
    StartScreenPresenter(View& root, DocumentsPresenter& documents);
    ~StartScreenPresenter();

    void show();
    void close();
    bool isShown() const { return navigation_ != nullptr; }
    MainViewController* startScreen() const { return startScreen_.get(); }
    NavigationController* navigationController() const { return navigation_.get(); }
    // The example projects on disk, by name.
    static QStringList exampleProjects();

private:
    void openExample(const QString& path);
    void confirmedOpen(const QString& path);

    View& root_;
    DocumentsPresenter& documents_;
    std::shared_ptr<MainViewController> startScreen_;
    std::shared_ptr<NavigationController> navigation_;
    ConfirmOpenQuestion confirmOpen_;
};
