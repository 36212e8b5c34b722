#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MainViewController;
class MainWindow;
class NavigationController;

// Greets a first launch: the start screen in a sheet over the main window, offering the
// example projects. Choosing one opens it in the console and closes the sheet, as does
// "Close".
class StartScreenPresenter {
public:
    static constexpr int kNavigationBarHeight = 44;

    explicit StartScreenPresenter(MainWindow& window);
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

    MainWindow& window_;
    std::shared_ptr<MainViewController> startScreen_;
    std::shared_ptr<NavigationController> navigation_;
};
