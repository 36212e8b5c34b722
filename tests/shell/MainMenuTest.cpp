/*
 * Exercises the popover menu behind the master button, the gesture pad and the start screen in a
 * launched console. The menu must be open before a row or its pad button can be used, so the
 * fixture's helpers click the master button first and let events run. Start screen tests build a
 * presenter of their own over the console's window and documents presenter. Tests that depend on
 * time step a manual clock, and those that watch an animation also switch real durations back on.
 */
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "MixerViewTestAccess.h"
#include "PostRecorder.h"
#include "WindowPointer.h"
#include "core/OstrellaAppDelegate.h"
#include "core/ProjectStore.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "files/FileTransferPanel.h"
#include "files/HTTPFileServerViewController.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableViewCell.h"
#include "prefs/PrefsViewController.h"
#include "shell/ClockTimerViewController.h"
#include "shell/Console.h"
#include "shell/FullScreenGestureViewController.h"
#include "shell/GesturePadPresenter.h"
#include "shell/GlowLabel.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainMenuTableView.h"
#include "shell/MainViewController.h"
#include "shell/MainWindow.h"
#include "shell/StartScreenPresenter.h"
#include "shell/ToolbarMenus.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/SettingsKeys.h"
#include "widgets/PatternView.h"
#include "widgets/PopoverHost.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <gtest/gtest.h>

namespace {
class MainMenuTest : public ConsoleTest {
protected:
    MainMenuTest()
        : ConsoleTest({.project = {}, .launchFinished = false})
    {
    }

    // Without a point the click goes to the widget's centre. QPoint(0, 0) counts as null as well,
    // so the exact top left corner cannot be asked for.
    static void click(QWidget* widget, QPoint at = {})
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
    MainMenuPresenter& menu() { return *console.menus().mainMenu.get(); }
    bool popoverShown() { return console.window().popovers().isPopoverVisible(); }
    // The master button's background tells whether the menu is open, so tests take it before and
    // after and compare the pixels.
    Image masterButtonLook()
    {
        return console.window().masterToolbar()->masterButton()->backgroundImageForState(Button::Normal);
    }
    void openMenu()
    {
        click(console.window().masterToolbar()->masterButton());
        // Lets queued events run before a test reads the menu that the click opened.
        QApplication::processEvents();
    }
    // Selects through the table and not with the mouse. The menu has to be open, since its
    // controller is dereferenced here.
    void chooseRow(int row) { menu().mainMenu()->tableView()->selectRow(0, row); }
    // Goes by way of the menu, as the pad's button sits in it. Callers check the result for null
    // before they use it.
    FullScreenGestureViewController* openPad()
    {
        openMenu();
        click(menu().mainMenu()->gesturePadButton());
        return console.menus().gesturePad->gestureViewController();
    }
};

TEST_F(MainMenuTest, TheMasterButtonOpensTheSixRowsInAPopoverThatCannotScroll)
{
    // Taken while the menu is still closed, to have something to compare the open look with.
    const Image closedLook = masterButtonLook();
    openMenu();
    ASSERT_TRUE(popoverShown());
    MainMenuTableView* shown = menu().mainMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), "Ostrella");
    EXPECT_EQ(shown->navigationItem().rightBarButtonItem()->title(), "New");
    GroupedTableView* table = shown->tableView();
    EXPECT_FALSE(table->isScrollEnabled());
    // Collected by index, so the comparison below covers the captions, their order and their
    // number at once.
    QStringList rows;
    for (int row = 0; row < MainMenuTableView::kRowCount; ++row)
        rows << table->cellForRow(0, row)->textLabel()->text();
    EXPECT_EQ(
        rows, (QStringList{"Open Project", "Save Project", "Other Documents", "Settings", "File Transfer", "About"}));
    EXPECT_EQ(table->cellForRow(0, MainMenuTableView::Settings)->accessoryType(),
        TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_NE(masterButtonLook().pixels(), closedLook.pixels()) << "purple while the menu is open";

    // The Gesture Pad button stands clear of the last row and of the popover's bottom edge.
    constexpr int kLeastGap = 4;
    const QWidget* lastRow = table->cellForRow(0, MainMenuTableView::About);
    // The row's lower edge is mapped into the popover's view, because the button's geometry is
    // measured there and the gap needs a common origin.
    const int rowsBottom = lastRow->mapTo(shown->view(), QPoint(0, lastRow->height())).y();
    const QRect pad = shown->gesturePadButton()->geometry();
    EXPECT_GE(pad.top() - rowsBottom, kLeastGap);
    // QRect's bottom is top + height - 1, hence the + 1: a button with top 10 and height 20 has
    // bottom 29 but ends at 30.
    EXPECT_GE(shown->view()->height() - (pad.bottom() + 1), kLeastGap);
}

TEST_F(MainMenuTest, SettingsPushesInsideThePopoverAFreshScreenEachTime)
{
    openMenu();
    chooseRow(MainMenuTableView::Settings);
    EXPECT_TRUE(popoverShown());
    NavigationController* navigation = menu().mainMenuNavController();
    // The two are the menu at the root and the settings on top of it, so choosing this row leaves
    // the popover open.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    PrefsViewController* first = menu().prefsViewController();
    EXPECT_EQ(navigation->topViewController(), first);

    navigation->popViewController(false);
    EXPECT_EQ(navigation->topViewController(), menu().mainMenu()) << "back shows the six rows again";
    chooseRow(MainMenuTableView::Settings);
    EXPECT_NE(menu().prefsViewController(), nullptr);
    // The screen the presenter holds must be the one on top of the stack after the second visit,
    // too.
    EXPECT_EQ(navigation->topViewController(), menu().prefsViewController());
}

TEST_F(MainMenuTest, EveryOtherRowClosesTheMenuFirstAndResetsTheMasterButton)
{
    const Image closedLook = masterButtonLook();
    openMenu();
    chooseRow(MainMenuTableView::About);
    EXPECT_FALSE(popoverShown());
    EXPECT_EQ(masterButtonLook().pixels(), closedLook.pixels());
    ASSERT_NE(console.window().aboutView(), nullptr);
    // Taken down so that the next part starts from the plain window again.
    console.window().hideAboutView();

    openMenu();
    chooseRow(MainMenuTableView::FileTransfer);
    EXPECT_FALSE(popoverShown());
    ASSERT_NE(console.files().fileTransfer->screen(), nullptr);
    EXPECT_TRUE(console.files().fileTransfer->screen()->view()->isVisible());

    // For these rows only the closing of the menu is checked. It is opened anew for each, since
    // the row before has closed it.
    for (int row :
        {MainMenuTableView::OpenProject, MainMenuTableView::SaveProject, MainMenuTableView::OtherDocuments}) {
        openMenu();
        chooseRow(row);
        EXPECT_FALSE(popoverShown()) << row;
    }
}

TEST_F(MainMenuTest, TheGesturePadCoversTheWindowAndShowsNoCueAsADash)
{
    FullScreenGestureViewController* pad = openPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_FALSE(popoverShown());
    // The navigation view is measured and not the pad's own, because it is the outer one, with the
    // bar included.
    EXPECT_EQ(
        console.menus().gesturePad->gestureNavViewController()->view()->geometry(), console.window().window()->rect());
    EXPECT_EQ(pad->title(), "Gesture Control");
    EXPECT_EQ(pad->cueNameLabel()->text(), "-");
    EXPECT_EQ(pad->countLabel()->text(), "-");
    // The caption is transparent until a gesture gives it something to say.
    EXPECT_EQ(pad->commandLabel()->alpha(), 0.0);

    console.menus().gesturePad->cancelGesturePanel();
    // The closing gets a pass of the event loop before the controller is expected to be gone.
    QApplication::processEvents();
    EXPECT_EQ(console.menus().gesturePad->gestureViewController(), nullptr);
}

// The pointer's strokes and taps on the pad reach the controller as gestures.
TEST_F(MainMenuTest, StrokesTapsAndCtrlWheelOnThePadActAsGestures)
{
    // Two cues with the first selected before the pad opens, so a step forward has one place to go
    // and the count must read "#2 of 2".
    const CuePtr a = std::make_shared<QTXOstrellaCue>(), b = std::make_shared<QTXOstrellaCue>();
    a->setName(QStringLiteral("Warm"));
    b->setName(QStringLiteral("Cold"));
    controller.show().cueScenes = {a, b};
    controller.state().selection.selectedCue = a;
    FullScreenGestureViewController* pad = openPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->cueNameLabel()->text(), "Warm");
    View* surface = pad->gestureSurface();

    ManualScreenTime time;
    // The manual clock stands still between press and release, so the stroke cannot be too slow.
    // It goes 300 points right and 20 down, which makes it a swipe to the right.
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(surface, QPoint(350, 310));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(500, 320));
    EXPECT_EQ(controller.state().selection.selectedCue, b);
    EXPECT_EQ(pad->cueNameLabel()->text(), "Cold");
    EXPECT_EQ(pad->countLabel()->text(), "#2 of 2");
    EXPECT_EQ(pad->commandLabel()->text(), "Next Cue");

    PostRecorder singles(NotificationName::GestureSingleTap);
    // A second's distance from the swipe. The two clicks are then 0.1 s and 2 points apart, close
    // enough for a double tap.
    time.advance(1.0);
    click(surface, QPoint(300, 300));
    time.advance(0.1);
    click(surface, QPoint(302, 300));
    // Each click also posts its own single tap. The caption ends on the double tap because that is
    // reported after the second single one.
    EXPECT_EQ(singles.posts.size(), 2u);
    EXPECT_EQ(pad->commandLabel()->text(), "Double Tap");

    // A wheel step of -120 with Ctrl held stands for a pinch in. It is sent to the surface
    // directly, with the position given both locally and globally.
    QWheelEvent pinchIn(QPointF(300, 300), surface->mapToGlobal(QPointF(300, 300)), {}, QPoint(0, -120), Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &pinchIn);
    // A pinch in switches the output off, so "Enable Blackout" goes with outputEnabled being
    // false.
    EXPECT_FALSE(controller.engine().state().outputEnabled);
    EXPECT_EQ(pad->commandLabel()->text(), "Enable Blackout");
}

// Each caption starts its own fade timer and an earlier one is not cancelled: a second caption
// within the hold fades when the first one's timer fires.
TEST_F(MainMenuTest, AQuickSecondCaptionFadesOnTheFirstOnesTimer)
{
    FullScreenGestureViewController* pad = openPad();
    ASSERT_NE(pad, nullptr);
    // Real durations are needed here: if they were zero, no alpha between 0 and 1 could be caught.
    Animation::setDurationsZero(false);
    ManualScreenTime time;
    GlowLabel* caption = pad->commandLabel();
    pad->setGestureCommandName(QStringLiteral("Up"));
    EXPECT_EQ(caption->alpha(), 1.0);
    time.advance(0.1);
    pad->setGestureCommandName(QStringLiteral("Down"));
    // It is now 0.2 s since "Down", whose own timer is due only at 0.1 + 0.25 = 0.35 s, so a fade
    // seen here must come from the first timer.
    time.advance(0.2); // 0.3 s: the first timer fired at 0.25 s
    EXPECT_LT(caption->alpha(), 1.0);
    EXPECT_GT(caption->alpha(), 0.0);
    // At 0.8 s in all the fade is over. It changes the alpha alone, so the text of the second
    // caption remains.
    time.advance(0.5);
    EXPECT_EQ(caption->alpha(), 0.0);
    EXPECT_EQ(caption->text(), "Down");
}

TEST_F(MainMenuTest, TheStartScreenOpensAnExampleProjectWithOneTap)
{
    // Has to run before the start screen is built, so that there are example projects for it to
    // list.
    FirstRunInstaller::installIfNeeded();
    StartScreenPresenter start(*console.window().window(), *console.files().documents.get());
    start.show();
    MainViewController* screen = start.startScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(start.navigationController()->navigationBar()->titleLabel()->text(), "")
        << "the sheet's bar names no class; the header says what the screen is";
    const ImageView* note = MixerViewTestAccess(*console.window().mixerView()).startNoteView();
    ASSERT_NE(note, nullptr) << "a first launch shows the note at the add button";
    // The note sits inside the mixer, so its origin is mapped to the window before its rectangle
    // is compared with the sheet's.
    EXPECT_FALSE(QRect(note->mapTo(console.window().window(), QPoint()), note->size())
                     .intersects(start.navigationController()->view()->geometry()))
        << "the sheet leaves the note in sight";
    const QStringList examples = StartScreenPresenter::exampleProjects();
    ASSERT_FALSE(examples.isEmpty());
    ASSERT_EQ(screen->exampleButtons().size(), examples.size());
    // Buttons follow the order of the example list. completeBaseName drops only the last suffix,
    // so a dot within a project's name stays in the caption.
    EXPECT_EQ(screen->exampleButtons().front()->currentTitle(), QFileInfo(examples.front()).completeBaseName());

    click(screen->exampleButtons().front());
    QApplication::processEvents();
    // Opening the project also puts the start screen away; the track count shows that a show was
    // really loaded.
    EXPECT_FALSE(start.isShown());
    EXPECT_GT(controller.show().totalNumberOfTracks(), 0);
}

// With the settings lost, the start screen greets again over the autosave reopened behind it,
// a show no save by name holds: an example asks before it replaces that show.
TEST_F(MainMenuTest, OverAShowWithUnsavedChangesAStartScreenExampleAsksFirst)
{
    using ConsoleSteps::alertButton;
    using ConsoleSteps::columnNamed;
    // Comes first, because the copy below takes one of the installed projects.
    FirstRunInstaller::installIfNeeded();
    const QString folder = FirstRunInstaller::projectsFolder();
    // QFile::copy does not overwrite, so this fails as well if an autosave is already there.
    ASSERT_TRUE(QFile::copy(folder + "/" + ExampleProject::SmallDimmerRig + ".ostrella", ProjectStore::autosavePath()));
    NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile, ProjectStore::autosavePath());
    MixerView* mixer = console.window().mixerView();
    // "Front Left" is a column of the autosaved show and not of the example opened later, so it
    // tells which of the two is loaded.
    ASSERT_NE(columnNamed(mixer, "Front Left"), nullptr);
    StartScreenPresenter start(*console.window().window(), *console.files().documents.get());
    start.show();
    const auto& examples = start.startScreen()->exampleButtons();
    // Looked up by caption and not by position, because it has to be a different project from the
    // one in the autosave.
    const auto other = std::find_if(examples.begin(), examples.end(),
        [](const QPointer<Button>& button) { return button->currentTitle() == ExampleProject::ColourAndMovers; });
    ASSERT_NE(other, examples.end());

    // The name is an iterator over QPointers, hence the double dereference.
    WindowPointer::clickOn(**other);
    QApplication::processEvents();
    // Cancel is tried before OK: it has to leave the show and the start screen as they were, so
    // that the same button can be clicked again.
    Button* cancel = alertButton(console.window().window(), "Cancel");
    ASSERT_NE(cancel, nullptr) << "Confirm Open asks";
    WindowPointer::clickOn(*cancel);
    QApplication::processEvents();
    EXPECT_NE(columnNamed(mixer, "Front Left"), nullptr) << "the autosaved show stays";
    EXPECT_TRUE(start.isShown());
    // An empty string means that no disagreement was found between the controller and the screens.
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");

    WindowPointer::clickOn(**other);
    QApplication::processEvents();
    // The question comes up again after a cancel, and only OK replaces the show and closes the
    // start screen.
    Button* ok = alertButton(console.window().window(), "OK");
    ASSERT_NE(ok, nullptr);
    WindowPointer::clickOn(*ok);
    QApplication::processEvents();
    EXPECT_EQ(columnNamed(mixer, "Front Left"), nullptr) << "the example is open";
    EXPECT_FALSE(start.isShown());
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");
}

TEST_F(MainMenuTest, TheStartScreenTurnsOverToAboutAndBackAndBuildsSettingsPerVisit)
{
    StartScreenPresenter start(*console.window().window(), *console.files().documents.get());
    start.show();
    MainViewController* screen = start.startScreen();
    EXPECT_TRUE(screen->showsFront());
    click(screen->aboutButton());
    EXPECT_FALSE(screen->showsFront());
    EXPECT_EQ(screen->flipButton()->geometry().x(), 107) << "centred in the 320-point width";
    EXPECT_EQ(screen->versionLabel()->text(), MainViewController::versionLine(FirstRunInstaller::current().version));
    click(screen->flipButton());
    EXPECT_TRUE(screen->showsFront());

    click(screen->preferencesButton());
    PrefsViewController* first = screen->prefsViewController();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(start.navigationController()->topViewController(), first);
    start.navigationController()->popViewController(false);
    // The appearance is reported by hand after the pop. From then on the screen must hold no
    // settings controller.
    screen->viewDidAppear(false);
    EXPECT_EQ(screen->prefsViewController(), nullptr) << "built afresh on the next visit";
}
TEST_F(MainMenuTest, TheStartScreenStandsOnItsPatternAndItsManualButtonOpensTheManualOverIt)
{
    StartScreenPresenter start(*console.window().window(), *console.files().documents.get());
    start.show();
    MainViewController* screen = start.startScreen();
    // The cast gives null if the screen's root view is not a PatternView.
    const auto* background = qobject_cast<PatternView*>(screen->view());
    ASSERT_NE(background, nullptr);
    // The pattern is compared with the picture by size alone, not pixel by pixel.
    EXPECT_EQ(background->pattern().size(), Image::named(QStringLiteral("gradient_bg.png")).size());
    Button* manual = screen->manualButton();
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(screen->navigationItem().rightBarButtonItem(), nullptr);
    // The button reaches the bar as the custom view of a bar item, so the width that counts is the
    // item's.
    EXPECT_EQ(screen->navigationItem().rightBarButtonItem()->customView(), manual);
    EXPECT_EQ(screen->navigationItem().rightBarButtonItem()->width(), 50.0);
    // Checked before the click below, which needs the button on screen.
    ASSERT_TRUE(manual->isVisible()) << "the bar shows the button";
    EXPECT_FALSE(manual->backgroundImageForState(Button::Highlighted).isNull());

    WindowPointer::clickOn(*manual);
    QApplication::processEvents();
    ASSERT_TRUE(console.files().documents->isPresenting()) << "the user manual is up";
    // The manual is closed through the presenter that reports it as showing; the start screen has
    // to have outlasted it.
    console.files().documents->dismissModalScreen(false);
    QApplication::processEvents();
    EXPECT_TRUE(start.isShown()) << "the start screen is there again";
}

// The start screen's companion turns with the device whichever way it is held.
TEST(ClockTimerViewControllerTest, TurnsToEveryOrientation)
{
    // Needs no console, so this test stands outside the fixture.
    const ClockTimerViewController clock;
    for (const auto orientation : {InterfaceOrientation::Portrait, InterfaceOrientation::PortraitUpsideDown,
             InterfaceOrientation::LandscapeLeft, InterfaceOrientation::LandscapeRight})
        EXPECT_TRUE(clock.shouldAutorotateToInterfaceOrientation(orientation));
}

// The screen turns over in 0.75 s: the side shown narrows away, the other widens in its
// place; a tap while it turns does not turn it again.
TEST_F(MainMenuTest, TheStartScreenTurnsOverInThreeQuartersOfASecond)
{
    StartScreenPresenter start(*console.window().window(), *console.files().documents.get());
    start.show();
    MainViewController* screen = start.startScreen();
    // Set after show, so that the turn is what runs at its real duration.
    Animation::setDurationsZero(false);
    ManualScreenTime time;
    // The two sides are reached through a button on each: the buttons' parents are the widgets
    // whose widths the turn changes.
    QWidget* front = screen->aboutButton()->parentWidget();
    QWidget* about = screen->flipButton()->parentWidget();
    const int width = front->width();

    // Each half shades the edge that swings away; the turn to the about side comes from the
    // right, the turn back from the left.
    const auto recedingEdge = [screen] {
        // Gives -1 if the left edge has the stronger shade, 1 if the right has, and 0 if there is
        // no shade or both are equal.
        const FlipShadeView* shade = screen->flipShade();
        if (!shade || shade->leftShade() == shade->rightShade())
            return 0;
        return shade->leftShade() > shade->rightShade() ? -1 : 1;
    };
    click(screen->aboutButton());
    // 0.2 s lies in the first half of the turn, which ends at 0.375 s, so the front still shows
    // but has narrowed.
    time.advance(0.2);
    EXPECT_TRUE(screen->showsFront());
    EXPECT_LT(front->width(), width);
    EXPECT_GT(front->width(), 0);
    EXPECT_EQ(recedingEdge(), -1);
    // Called in mid-turn, with the front side still showing; it must neither restart the turn nor
    // reverse it.
    screen->flipAction();
    // 0.5 s in all, past the half-way point: the about side is widening and the shade has moved to
    // the other edge.
    time.advance(0.3);
    EXPECT_FALSE(screen->showsFront());
    EXPECT_GT(about->width(), 0);
    EXPECT_LT(about->width(), width);
    EXPECT_EQ(recedingEdge(), 1);
    // 0.8 s in all, just past the end of the 0.75 s. A second turn, had one begun, would show here
    // as a side not at full width or as the front.
    time.advance(0.3);
    EXPECT_FALSE(screen->showsFront()) << "the second tap was ignored";
    EXPECT_EQ(about->width(), width);
    EXPECT_EQ(screen->flipShade(), nullptr) << "no shade once the turn is over";

    click(screen->flipButton());
    // The way back mirrors the first turn: the right edge is shaded at 0.2 s and the left one at
    // 0.5 s.
    time.advance(0.2);
    EXPECT_EQ(recedingEdge(), 1);
    time.advance(0.3);
    EXPECT_EQ(recedingEdge(), -1);
    // A whole turn's length on top of the 0.5 s already run is sure to pass the end.
    time.advance(MainViewController::kFlipSeconds);
    EXPECT_TRUE(screen->showsFront());
    EXPECT_EQ(front->width(), width);
}
} // namespace
