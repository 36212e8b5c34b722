#pragma once

#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ViewController.h"
#include "shell/FlipShadeView.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class NavigationController;
class PrefsViewController;

// The start screen: four large buttons (Open, Save, Preferences, About) under the header and,
// on a first launch, the example projects to open with one tap; the bar's manual button opens
// the user manual. "About" turns the screen over
// to the version line and a "Done" button that turns it back. It stays in portrait.
class MainViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 460};
    static constexpr QLatin1String kBuildNumber{"392"};
    static constexpr int kFlipButtonWidth = 106;
    static constexpr double kFlipSeconds = 0.75;
    static constexpr QSize kManualButtonSize{40, 20};
    // The manual button's bar item is this much wider than the button.
    static constexpr int kManualItemPadding = 10;

    struct Actions {
        std::function<void()> showOpen;
        std::function<void()> showSave;
        // An example project chosen: its path.
        std::function<void(const QString&)> openExample;
        std::function<void()> showUserManual;
    };

    explicit MainViewController(Actions actions, QStringList exampleProjects = {}, QObject* parent = nullptr);
    ~MainViewController() override;

    // The navigation controller that holds the screen, for Preferences.
    void setNavigationController(NavigationController* navigation) { navigation_ = navigation; }

    void flipAction();
    void showPrefs();
    bool showsFront() const;
    void viewDidAppear(bool animated) override;

    Button* openButton() const { return openButton_; }
    Button* saveButton() const { return saveButton_; }
    Button* preferencesButton() const { return preferencesButton_; }
    Button* aboutButton() const { return aboutButton_; }
    Button* flipButton() const { return flipButton_; }
    // The navigation bar's manual button, which opens the user manual.
    Button* manualButton() const { return manualButton_; }
    // The shade of the side turning now; none while the screen stands still.
    FlipShadeView* flipShade() const { return flipShade_; }
    Label* versionLabel() const { return versionLabel_; }
    const QList<QPointer<Button>>& exampleButtons() const { return exampleButtons_; }
    PrefsViewController* prefsViewController() const { return prefsViewController_.get(); }

    static QString versionLine(const QString& shortVersion);

protected:
    void loadView() override;

private:
    // One half of the turn: the side narrows or widens to `target` under its shade.
    void turnHalf(View* side, const QRect& target, FlipShadeView::Turn turn, FlipShadeView::Half half,
        std::function<void()> completion);
    void buildFront();
    void buildAbout();
    void addExampleProjects();
    void addManualButton();
    Button* bigButton(int y, const QString& title, const QString& icon, const QString& background);

    Actions actions_;
    QStringList exampleProjects_;
    NavigationController* navigation_ = nullptr;
    QPointer<View> flipContainerView_;
    QPointer<View> frontView_;
    QPointer<View> flipToView_;
    QPointer<Button> openButton_;
    QPointer<Button> saveButton_;
    QPointer<Button> preferencesButton_;
    QPointer<Button> aboutButton_;
    QPointer<Button> flipButton_;
    QPointer<Button> manualButton_;
    QPointer<FlipShadeView> flipShade_;
    QPointer<Label> versionLabel_;
    QList<QPointer<Button>> exampleButtons_;
    std::shared_ptr<PrefsViewController> prefsViewController_;
    bool flipping_ = false;
};
