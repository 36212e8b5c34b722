/*
 * Builds a start screen with two sides and turns between them. loadView creates the root and the
 * container, puts the front side in the container and keeps the about side without a parent; which
 * side the container holds is the state that showsFront reads and flipAction changes. Open, Save,
 * the manual button and the example buttons hand over to the callbacks in actions_, while
 * Preferences and About are handled here. A turn runs as two animations in a row, and flipping_
 * locks out a second turn until both have ended.
 */
#include "shell/MainViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/PrefsViewController.h"
#include "show/FirstRunInstaller.h"
#include "widgets/MainViewButton.h"
#include "widgets/PatternView.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
constexpr QRect kHeaderFrame{21, 20, 278, 79};
constexpr QRect kPaletteFrame{21, 99, 278, 223};
constexpr int kButtonX = 41;
constexpr QSize kButtonSize{238, 50};
constexpr QRect kVersionFrame{21, 112, 278, 30};
constexpr QRect kNoticeFrame{21, 190, 278, 20};
constexpr int kFlipButtonY = 250;
constexpr int kFlipButtonHeight = 40;
// Example rows start below the palette, which ends at 99 + 223 = 322, and follow each other every
// 34 points: 340, 374, 408. Each button is 4 points shorter than its row, which leaves the gap
// between them.
constexpr int kExamplesTop = 340;
constexpr int kExampleHeight = 34;
constexpr int kStretchCap = 12;
const QColor kTitleColor = QColor::fromRgbF(0.1f, 0.1f, 0.2f, 1.0f);
const QColor kLabelColor = QColor::fromRgbF(0.05f, 0.05f, 0.1f, 1.0f);

// A key the table lacks shows the fallback, when there is one, else the key.
QString text(const char* key, const char* fallback = nullptr)
{
    const QString found = LocalizedStrings::localizedString(QString::fromLatin1(key));
    // The lookup hands back the key itself when it finds nothing, so equality with the key is the
    // test for a missing entry. A table entry whose text equals its key also counts as missing:
    // "About" found as "About" becomes "About...".
    return fallback && found == QLatin1String(key) ? QString::fromLatin1(fallback) : found;
}

// The parent owns the label, so a caller that has no later use for it may drop the result, as the
// notice line does.
Label* centredLabel(const QRect& frame, const QFont& font, const QString& title, QWidget* parent)
{
    auto* label = new Label(frame, parent);
    label->setFont(font);
    label->setText(title);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setTextColor(kLabelColor);
    label->show();
    return label;
}

void addImage(const QRect& frame, const QString& name, QWidget* parent)
{
    auto* image = new ImageView(Image::named(name), parent);
    image->setFrame(frame);
    // The pictures are decoration and take no touches.
    image->setUserInteractionEnabled(false);
    image->show();
}
} // namespace

// No widget is created here; the container and both sides stay null until loadView has run.
MainViewController::MainViewController(Actions actions, QStringList exampleProjects, QObject* parent)
    : ViewController(parent)
    , actions_(std::move(actions))
    , exampleProjects_(std::move(exampleProjects))
{
    setTitle(QStringLiteral("MainViewController"));
    setContentSizeForViewInPopover(kSize);
}

// The side out of the container has no parent to take it.
MainViewController::~MainViewController()
{
    // At most one side is without a parent, and both are null if the view was never loaded. A side
    // inside the container is left to its parent, so deleting it here as well would free it twice.
    for (View* side : {frontView_.data(), flipToView_.data()}) {
        if (side && !side->parentWidget())
            delete side;
    }
}

QString MainViewController::versionLine(const QString& shortVersion)
{
    // Version "2.1" gives "v 2.1 (392)". Both values go into one arg call, so a percent sign in
    // the version is not taken for a placeholder.
    return QStringLiteral("v %1 (%2)").arg(shortVersion, kBuildNumber);
}

void MainViewController::loadView()
{
    auto* root = new PatternView(Image::named(QStringLiteral("gradient_bg.png")), QRect(QPoint(0, 0), kSize));
    flipContainerView_ = new View(root->rect(), root);
    flipContainerView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    flipContainerView_->show();
    // The builders below measure view() and parent the front side to the container, so both must
    // be in place before they run.
    setView(root);
    buildFront();
    buildAbout();
    addManualButton();
}

void MainViewController::addManualButton()
{
    // The x position is 320 - 40 - 18 = 262. The button starts without a parent because it is
    // handed to the bar item, not to this view.
    manualButton_
        = new Button(QRect(QPoint(view()->width() - kManualButtonSize.width() - 18, 0), kManualButtonSize), nullptr);
    manualButton_->setBackgroundImage(Image::named(QStringLiteral("manual_icon.png")));
    manualButton_->setBackgroundImage(Image::named(QStringLiteral("manual_icon_touch.png")), Button::Highlighted);
    connect(manualButton_, &Control::touchUpInside, this, [this] {
        if (actions_.showUserManual)
            actions_.showUserManual();
    });
    auto* item = new BarButtonItem(manualButton_, this);
    // 40 + 10 gives the item a width of 50.
    item->setWidth(kManualButtonSize.width() + kManualItemPadding);
    navigationItem().setRightBarButtonItem(item);
}

// Only the row, the title and the pictures vary between the four large buttons; frame, fonts and
// colours are shared. frontView_ must exist, as it becomes the parent.
Button* MainViewController::bigButton(int y, const QString& title, const QString& icon, const QString& background)
{
    auto* button = new MainViewButton(QRect(QPoint(kButtonX, y), kButtonSize), frontView_);
    button->setTitle(title);
    button->setTitleFont(Fonts::boldSystem(18));
    button->setTitleColor(kTitleColor);
    button->setTitleColor(Qt::white, Button::Highlighted);
    button->setTitleShadowColor(Qt::white);
    button->setTitleShadowColor(Qt::black, Button::Highlighted);
    button->setImage(Image::named(icon));
    button->setBackgroundImage(Image::named(background));
    button->show();
    return button;
}

void MainViewController::buildFront()
{
    frontView_ = new View(view()->rect(), flipContainerView_);
    frontView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // Both pictures are added before the buttons, because later children stack above earlier ones
    // and the palette covers the same area as the buttons.
    addImage(kHeaderFrame, QStringLiteral("main_ostrella2.png"), frontView_);
    addImage(kPaletteFrame, QStringLiteral("main_palette.png"), frontView_);
    // The four rows lie at 99, 149, 199 and 249. The step equals the button height of 50, so they
    // join into one block without gaps.
    openButton_ = bigButton(
        99, text("Open"), QStringLiteral("button_icon_open_grey.png"), QStringLiteral("button_lgrey_norm.png"));
    saveButton_
        = bigButton(149, text("Save"), QStringLiteral("download_arrow32.png"), QStringLiteral("button_dgrey_norm.png"));
    preferencesButton_ = bigButton(
        199, text("Preferences"), QStringLiteral("button_icon_prefs.png"), QStringLiteral("button_lgrey_norm.png"));
    aboutButton_ = bigButton(249, text("About", "About..."), QStringLiteral("button_icon_redflag.png"),
        QStringLiteral("button_bott_dgrey_norm.png"));
    // The callback is tested at the tap, so an owner may leave it empty and the button then does
    // nothing.
    connect(openButton_, &Control::touchUpInside, this, [this] {
        if (actions_.showOpen)
            actions_.showOpen();
    });
    connect(saveButton_, &Control::touchUpInside, this, [this] {
        if (actions_.showSave)
            actions_.showSave();
    });
    connect(preferencesButton_, &Control::touchUpInside, this, [this] { showPrefs(); });
    connect(aboutButton_, &Control::touchUpInside, this, [this] { flipAction(); });
    addExampleProjects();
    frontView_->show();
}

// A first launch offers the example projects right under the buttons.
void MainViewController::addExampleProjects()
{
    int y = kExamplesTop;
    for (const QString& path : exampleProjects_) {
        auto* button
            = new Button(QRect(QPoint(kButtonX, y), QSize(kButtonSize.width(), kExampleHeight - 4)), frontView_);
        // completeBaseName drops the folder and the last suffix only: "/a/Demo.v2.x" shows as
        // "Demo.v2".
        button->setTitle(QFileInfo(path).completeBaseName());
        button->setTitleFont(Fonts::boldSystem(15));
        button->setTitleColor(Qt::white);
        button->setBackgroundImage(Image::named(QStringLiteral("blueButton.png")).stretchable(kStretchCap, 0));
        // The path is captured by value, since the loop's reference is gone by the time the button
        // is tapped.
        connect(button, &Control::touchUpInside, this, [this, path] {
            if (actions_.openExample)
                actions_.openExample(path);
        });
        button->show();
        exampleButtons_.append(button);
        y += kExampleHeight;
    }
}

void MainViewController::buildAbout()
{
    // This side stays without a parent, and so out of sight, until flipAction moves it into the
    // container. It needs no resizing mask because each turn gives it the container's current
    // size.
    flipToView_ = new View(view()->rect(), nullptr);
    addImage(kHeaderFrame, QStringLiteral("main_ostrella2.png"), flipToView_);
    addImage(kPaletteFrame, QStringLiteral("main_palette.png"), flipToView_);
    const int width = view()->width();
    // Centred: (320 - 106) * 0.5 = 107 from the left.
    flipButton_ = new Button(
        QRect(int((width - kFlipButtonWidth) * 0.5), kFlipButtonY, kFlipButtonWidth, kFlipButtonHeight), flipToView_);
    flipButton_->setTitle(text("Done"));
    flipButton_->setTitleColor(Qt::white);
    flipButton_->setBackgroundImage(Image::named(QStringLiteral("grayButton.png")).stretchable(kStretchCap, 0));
    flipButton_->setBackgroundImage(
        Image::named(QStringLiteral("blueButton.png")).stretchable(kStretchCap, 0), Button::Highlighted);
    connect(flipButton_, &Control::touchUpInside, this, [this] { flipAction(); });
    flipButton_->show();
    versionLabel_ = centredLabel(
        kVersionFrame, Fonts::boldSystem(20), versionLine(FirstRunInstaller::current().version), flipToView_);
    centredLabel(kNoticeFrame, Fonts::system(14), QStringLiteral("Ostrella, a DMX lighting console"), flipToView_);
    addImage(QRect(86, 148, 148, 36), QStringLiteral("quintaro_logo_big.png"), flipToView_);
}

// The answer comes from the parent, not from a flag. During the first half of a turn it still
// names the leaving side, and before the view is loaded it is false.
bool MainViewController::showsFront() const
{
    return frontView_ && frontView_->parentWidget() == flipContainerView_;
}

// The screen turns about its upright centre line: the side shown narrows to the line, then the
// other side widens from it, each shaded on the edge that swings away so the turn shows its
// direction (from the right to the about side, from the left back). Taps while it turns are
// ignored.
void MainViewController::flipAction()
{
    // Asking for the view makes sure that loadView has created the container and both sides, even
    // when the turn is requested before the screen was shown.
    view();
    if (flipping_)
        return;
    flipping_ = true;
    View* leaving = showsFront() ? frontView_.data() : flipToView_.data();
    View* coming = leaving == frontView_ ? flipToView_.data() : frontView_.data();
    const auto turn = leaving == frontView_ ? FlipShadeView::Turn::FromRight : FlipShadeView::Turn::FromLeft;
    const QRect full = flipContainerView_->rect();
    // Zero width at the centre line; for a container 320 wide that is x = 159, since QRect rounds
    // its centre down.
    const QRect edgeOn(full.center().x(), full.top(), 0, full.height());
    // The animations may outlive the controller, so each completion checks this pointer before it
    // touches a view or a member.
    QPointer<MainViewController> alive(this);
    turnHalf(leaving, edgeOn, turn, FlipShadeView::Half::Leaving, [alive, leaving, coming, full, edgeOn, turn] {
        if (!alive)
            return;
        leaving->hide();
        // The sides swap at the moment when neither has any width to see. The leaving side gets
        // its full size back for its next use, and the coming one needs show() because Qt hides a
        // widget when its parent changes.
        leaving->setParent(nullptr);
        leaving->setGeometry(full);
        coming->setParent(alive->flipContainerView_);
        coming->setGeometry(edgeOn);
        coming->show();
        alive->turnHalf(coming, full, turn, FlipShadeView::Half::Coming, [alive] {
            if (alive)
                alive->flipping_ = false;
        });
    });
}

void MainViewController::turnHalf(View* side, const QRect& target, FlipShadeView::Turn turn, FlipShadeView::Half half,
    std::function<void()> completion)
{
    auto* shade = new FlipShadeView(turn, half, side);
    shade->show();
    // Deleting the shade clears this guarded pointer, which is how flipShade() comes to return
    // null between turns.
    flipShade_ = shade;
    // Each half takes 0.75 / 2 = 0.375 seconds.
    Animation(kFlipSeconds / 2)
        .frame(side, target)
        .value(shade, 0.0, 1.0, [shade](double progress) { shade->setProgress(progress); })
        .commit([shade = QPointer<FlipShadeView>(shade), completion = std::move(completion)] {
            // The shade is a child of the side and may already have gone with it; the guarded
            // pointer is then null and delete does nothing. It goes before the completion, which
            // may start the second half with a shade of its own.
            delete shade.data();
            completion();
        });
}

void MainViewController::showPrefs()
{
    if (!navigation_)
        return;
    // A settings screen that is still held is pushed again instead of being replaced.
    if (!prefsViewController_) {
        prefsViewController_ = std::make_shared<PrefsViewController>();
        prefsViewController_->setTitle(text("Preferences"));
    }
    navigation_->pushViewController(prefsViewController_, true);
}

// The settings screen is built afresh on every visit.
void MainViewController::viewDidAppear(bool)
{
    // The reference is kept while the settings screen is open, so prefsViewController() can return
    // it, and is released when this screen appears again.
    prefsViewController_.reset();
}
