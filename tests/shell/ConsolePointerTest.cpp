/*
 * Works the running console with clicks and key presses sent to its top-level window, covering the
 * mode selector, the status popover, the passcode lock, saving, closing by Escape or an outside
 * click, and the file transfer sheet. The fixture stores its settings, launches the console and
 * waits until the window is active, because keyboard focus depends on that. The tests reach
 * widgets through the console's presenters, act on them, let pending events run and then check
 * what is shown. Popovers and alerts change where the next click goes, so the order of steps
 * within a test matters.
 */
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "WaitUntil.h"
#include "WindowPointer.h"
#include "core/FullscreenPasscode.h"
#include "cues/CoverFlowPresenter.h"
#include "cues/CoverFlowView.h"
#include "cues/CueAssembly.h"
#include "cues/MasterPlayViewController.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "files/FileTransferPanel.h"
#include "files/HTTPFileServerViewController.h"
#include "files/SaveViewController.h"
#include "platform/security/PasswordStore.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TextField.h"
#include "prefs/PasscodeEnterView.h"
#include "prefs/PrefsUISwitchTableCell.h"
#include "prefs/PrefsViewController.h"
#include "prefs/StatusTableModel.h"
#include "prefs/StatusViewController.h"
#include "shell/Console.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainMenuTableView.h"
#include "shell/MasterToolbar.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"
#include "widgets/GroupedTableView.h"
#include "widgets/PrefsSwitch.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

// The controls an operator met as dead under a real pointer, pressed where a person presses:
// every click goes to the window at a point, and Qt's hit test picks the receiver.
namespace {
using ConsoleSteps::kOutsideEveryPopover;

// Holds the launch back until SetUp has stored the settings, and wraps the shared steps so that
// tests need not pass the console or window each time.
class ConsolePointerTest : public ConsoleTest {
protected:
    ConsolePointerTest()
        : ConsoleTest({.launchedByTheTest = true})
    {
    }
    void SetUp() override
    {
        // Both settings are stored before launch(), so the console already finds them when it
        // starts.
        UserDefaults::standard().setBool(SettingsKey::NodeEnabled, true);
        UserDefaults::standard().setBool(SettingsKey::sACNEnabled, true);
        launch();
        // Qt reports a focus widget only while one of the application's windows is active. The
        // checks on hasFocus() and the keys sent to focusWidget() rely on this, and a failed wait
        // here keeps the test body from running.
        window.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.window()));
        QCoreApplication::processEvents();
    }
    // GoogleTest calls TearDown even after a fatal failure, so the timer is stopped on that path
    // too.
    void TearDown() override { controller.stopOutputTimer(); }

    QWidget& top() { return *window.window(); }
    void click(QPoint at)
    {
        WindowPointer::click(top(), at);
        // Lets work that the click has posted run before the caller checks its effect.
        QCoreApplication::processEvents();
    }
    void clickOn(QWidget* target) { ConsoleSteps::tap(target); }

    void chooseMainMenuRow(int row) { ConsoleSteps::chooseMainMenuRow(console, row); }
    // The row scrolled into view, then clicked.
    void clickRow(GroupedTableView* table, int section, int row)
    {
        // A click lands at a point of the window, so the row has to be in view. The cell is
        // fetched after the scroll and an event pass, when it stands at its final place.
        table->scrollToRow(section, row);
        QCoreApplication::processEvents();
        clickOn(table->cellForRow(section, row));
    }
    // Returns null when no alert shows such a button, so tests use it both to find an alert and to
    // prove that it has closed.
    Button* alertButton(const QString& title) { return ConsoleSteps::alertButton(&top(), title); }
    // An empty string means that the screens agree; otherwise the text appears in the failure
    // message.
    std::string screensDisagree() { return ConsoleSteps::screensDisagree(controller, console); }
};

// The whole of each segment switches the mode; nothing invisible lies over the selector.
TEST_F(ConsolePointerTest, TheModeSelectorSwitchesModeWhereverItsSegmentsAreClicked)
{
    SegmentedControl* selector = window.masterToolbar()->masterSegmentedControl();
    for (int segment : {1, 0}) {
        // Pulled in by 3 pixels on each side, so the corner points tested lie within the segment
        // and not on its border.
        const QRect area = selector->rectForSegment(segment).adjusted(3, 3, -3, -3);
        for (QPoint at : {area.center(), area.topLeft(), area.bottomRight(), area.topRight(), area.bottomLeft()}) {
            const int other = 1 - segment;
            // The other segment is selected first, so a click that does nothing is caught: for
            // segment 1 the selector is set to 0 and the click must bring it to 1.
            selector->setSelectedSegmentIndex(other);
            QCoreApplication::processEvents();
            click(selector->mapTo(&top(), at));
            EXPECT_EQ(selector->selectedSegmentIndex(), segment)
                << "segment " << segment << " at " << at.x() << "," << at.y();
            EXPECT_EQ(PopoverController::visiblePopover(), nullptr) << "no rename popover opens";
        }
        // The stack view belongs to segment 1. Segment 0 is tested last, so the view has to
        // disappear again after having been shown.
        EXPECT_EQ(console.cues().stackPlay->view()->isVisible(), segment == 1);
        EXPECT_EQ(screensDisagree(), "");
    }
}

// The status popover is shown again and again from one lasting screen; each time, its rows
// open the screens behind them.
TEST_F(ConsolePointerTest, StatusRowsOpenTheirScreensEveryTimeThePopoverShows)
{
    StatusPopovers& status = *console.menus().statusPopovers;
    // A null title means that only the opening of a screen is checked, not its name.
    const struct {
        int section;
        int row;
        const char* opens;
    } rows[] = {{StatusTableModel::ArtNet, 1, "Art-Net"}, {StatusTableModel::ArtNet, 2, "Choose Subnet"},
        {StatusTableModel::Sacn, 1, nullptr}};
    // Three rounds over three rows open the popover nine times. Popover and navigation stack are
    // looked up anew each time, while the status screen with its table is the lasting part.
    for (int showing = 1; showing <= 3; ++showing) {
        for (const auto& row : rows) {
            clickOn(status.statusButton());
            ASSERT_NE(status.popover(), nullptr);
            auto* stack = dynamic_cast<NavigationController*>(status.popover()->contentViewController());
            ASSERT_NE(stack, nullptr);
            GroupedTableView* table = status.statusViewController().tableView();
            table->scrollToRow(row.section, row.row);
            QCoreApplication::processEvents();
            clickOn(table->cellForRow(row.section, row.row));
            // Two controllers mean the status screen and the one just opened. This check does not
            // end the test, so the popover is still closed below for the next row; the title check
            // repeats the size condition for the same reason.
            EXPECT_EQ(stack->viewControllers().size(), 2u)
                << "showing " << showing << ", row " << row.section << "." << row.row;
            if (row.opens && stack->viewControllers().size() == 2u) {
                EXPECT_EQ(stack->topViewController()->title(), row.opens);
            }
            // Closes the popover, so the next click on the status button opens it instead of
            // meeting one that is still up.
            click(kOutsideEveryPopover);
            EXPECT_EQ(PopoverController::visiblePopover(), nullptr);
            EXPECT_EQ(screensDisagree(), "");
        }
    }
}
// The passcode is set on its keypad, with the pointer and with the keys, and then guards the
// full-screen cover flow: a wrong one is refused, the right one (clicked or typed) unlocks.
TEST_F(ConsolePointerTest, ThePasscodeIsSetOnItsKeypadAndAskedForByTheCoverFlow)
{
    chooseMainMenuRow(MainMenuTableView::Settings);
    PrefsViewController* settings = console.menus().mainMenu->prefsViewController();
    ASSERT_NE(settings, nullptr);
    GroupedTableView* table = settings->tableView();
    table->scrollToRow(3, 0);
    QCoreApplication::processEvents();
    auto* lock = dynamic_cast<PrefsUISwitchTableCell*>(table->cellForRow(3, 0));
    ASSERT_NE(lock, nullptr);
    // The lock is switched on before a passcode exists; the row below it then leads to the keypad.
    clickOn(lock->switchControl());
    EXPECT_TRUE(UserDefaults::standard().boolForKey(SettingsKey::FSUsePassword));
    clickRow(table, 3, 1);

    NavigationController* stack = settings->navigationController();
    ASSERT_NE(stack, nullptr);
    ASSERT_NE(stack->topViewController(), settings);
    Button* cancel = stack->navigationBar()->backButton();
    EXPECT_EQ(cancel->currentTitle(), "Cancel");
    // Leaves an entry half typed, so that Cancel has something to throw away.
    WindowPointer::typeText(top(), "12");
    clickOn(cancel);
    ASSERT_TRUE(waitUntil([&] { return stack->topViewController() == settings; })) << "Cancel goes back";
    EXPECT_EQ(stack->navigationBar()->titleLabel()->text(), "Settings");
    // This needs a password store that held no passcode when the test began.
    EXPECT_FALSE(FullscreenPasscode(PasswordStore::standard()).isSet()) << "Cancel stores nothing";
    clickRow(table, 3, 1);

    // The keypad is taken from the screen opened the second time, since Cancel has left the first
    // one.
    auto* keypad = dynamic_cast<PasscodeEnterView*>(stack->topViewController()->view());
    ASSERT_NE(keypad, nullptr) << "Set Passcode shows the keypad";
    for (int key : {0, 1, 9, PasscodeEntry::kDeleteKey}) {
        Button* button = keypad->keyButton(key);
        ASSERT_TRUE(button->isVisible());
        // The whole button must lie inside the keypad, because a part outside its parent would be
        // neither drawn nor clickable.
        EXPECT_TRUE(keypad->rect().contains(button->geometry())) << "key " << key << " lies on the keypad";
    }
    // The passcode has to be entered twice. The first entry is clicked and the second typed, so
    // both ways of input must feed the same keypad and agree on 1234.
    for (int digit : {1, 2, 3, 4})
        clickOn(keypad->keyButton(digit));
    WindowPointer::typeText(top(), "1234");
    const FullscreenPasscode passcode(PasswordStore::standard());
    EXPECT_TRUE(waitUntil([&] { return passcode.matches(QStringLiteral("1234")); }))
        << "clicked once, typed to confirm";
    EXPECT_EQ(stack->topViewController(), settings);
    // The settings popover must be gone before the toolbar is used, as a click outside an open
    // popover only closes it.
    WindowPointer::pressKey(top(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_EQ(PopoverController::visiblePopover(), nullptr);

    clickOn(window.masterToolbar()->viewForItem(window.masterToolbar()->coverFlowButton()));
    CoverFlowView* flow = console.cues().coverFlow->view();
    ASSERT_NE(flow, nullptr);
    ASSERT_FALSE(flow->isUnlocked());
    clickOn(flow->cornerButton());
    ASSERT_NE(alertButton(QStringLiteral("OK")), nullptr) << "the lock asks for the passcode";
    // Typed without clicking the field first, so the alert must take the keyboard by itself.
    WindowPointer::typeText(top(), "9999");
    clickOn(alertButton(QStringLiteral("OK")));
    EXPECT_FALSE(flow->isUnlocked());
    ASSERT_NE(alertButton(QStringLiteral("OK")), nullptr) << "a wrong passcode asks again";
    // Nothing clears the field between the two tries, so the alert that asks again has to start
    // empty for 1234 to match.
    WindowPointer::typeText(top(), "1234");
    WindowPointer::pressKey(top(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(flow->isUnlocked()) << "the right passcode, typed with Return, unlocks";
    EXPECT_EQ(screensDisagree(), "");
}

// The cover flow's password alert keeps the keyboard, even after a click on it beside its
// field: the code typed and Return unlock.
TEST_F(ConsolePointerTest, TheCoverFlowsPasswordAlertTakesTheTypedCode)
{
    UserDefaults::standard().setBool(SettingsKey::FSUsePassword, true);
    // Stored directly, without the settings screen, because only the alert is under test here.
    ASSERT_TRUE(FullscreenPasscode(PasswordStore::standard()).store(QStringLiteral("2468")));
    clickOn(window.masterToolbar()->viewForItem(window.masterToolbar()->coverFlowButton()));
    CoverFlowView* flow = console.cues().coverFlow->view();
    ASSERT_NE(flow, nullptr);
    clickOn(flow->cornerButton());
    auto* field = ConsoleSteps::onOverlay<TextField>(&top(), [](TextField*) { return true; });
    ASSERT_NE(field, nullptr) << "the lock asks for the passcode";
    // The point lies 20 pixels above the field's top edge, halfway across: for a field 200 wide it
    // is (100, -20) in the field's own coordinates, which mapTo turns into a window position.
    click(field->mapTo(&top(), QPoint(field->width() / 2, -20)));
    WindowPointer::typeText(top(), "2468");
    WindowPointer::pressKey(top(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(flow->isUnlocked());
    EXPECT_EQ(screensDisagree(), "");
}

// Save is clicked while the name is still being typed: the typed name is saved, as Return
// then Save would save it.
TEST_F(ConsolePointerTest, SaveClickedWhileTypingSavesTheTypedName)
{
    const QString path = FirstRunInstaller::projectsFolder() + "/Pointer Show.ostrella";
    chooseMainMenuRow(MainMenuTableView::SaveProject);
    NavigationController* sheet = console.files().documents->presented();
    ASSERT_NE(sheet, nullptr);
    auto* save = dynamic_cast<SaveViewController*>(sheet->topViewController());
    ASSERT_NE(save, nullptr);
    clickOn(save->textField());
    // Selects the name already in the field, so the typed one replaces it instead of being added
    // to it.
    WindowPointer::pressKey(top(), Qt::Key_A, Qt::ControlModifier);
    WindowPointer::typeText(top(), "Pointer Show");
    // Shows that editing is still under way: no Return has been sent, so the click on Save itself
    // must take over the text.
    ASSERT_TRUE(save->textField()->hasFocus());
    clickOn(sheet->navigationBar()->rightView());
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(path); })) << "the typed name is saved";
    EXPECT_EQ(screensDisagree(), "");
}
// Escape closes the popover or sheet on top; a click outside a popover only closes it, and
// the control it landed on acts at the next click.
TEST_F(ConsolePointerTest, EscapeAndAClickOutsideClosePopoversAndSheets)
{
    clickOn(window.masterToolbar()->masterButton());
    ASSERT_NE(PopoverController::visiblePopover(), nullptr);
    WindowPointer::pressKey(top(), Qt::Key_Escape);
    EXPECT_EQ(PopoverController::visiblePopover(), nullptr) << "Escape closes the main menu";

    chooseMainMenuRow(MainMenuTableView::SaveProject);
    ASSERT_TRUE(controller.screens().mainWindow->isPresentingModal());
    WindowPointer::pressKey(top(), Qt::Key_Escape);
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal()) << "Escape closes the save sheet";
    // The presenter may let go of its sheet later than the window stops showing it, hence the
    // wait.
    EXPECT_TRUE(waitUntil([&] { return !console.files().documents->presented(); }));

    // Remembered before the menu opens, so that the first click on the blackout button can be
    // shown to change nothing and the second to change the state.
    const bool outputBefore = window.masterToolbar()->showsBlackout();
    clickOn(window.masterToolbar()->masterButton());
    ASSERT_NE(PopoverController::visiblePopover(), nullptr);
    clickOn(window.masterToolbar()->blackoutButton());
    EXPECT_EQ(PopoverController::visiblePopover(), nullptr);
    EXPECT_EQ(window.masterToolbar()->showsBlackout(), outputBefore) << "the click outside only closes";
    clickOn(window.masterToolbar()->blackoutButton());
    EXPECT_NE(window.masterToolbar()->showsBlackout(), outputBefore) << "the next click blacks out";
    // The first click opens the menu and the second closes it. If the closing click also acted on
    // the button, the menu would open again.
    clickOn(window.masterToolbar()->masterButton());
    clickOn(window.masterToolbar()->masterButton());
    EXPECT_EQ(PopoverController::visiblePopover(), nullptr) << "a click on its own button closes the menu";
    EXPECT_EQ(screensDisagree(), "");
}

// Another program holds the file server's port: the button stays as it was and says nothing
// else; an alert says why, and its OK closes it.
TEST_F(ConsolePointerTest, StartServerOnATakenPortStaysStartServerAndAnAlertSaysThePortIsInUse)
{
    // Set up before the server is started, so the title of the alert is recorded when it appears.
    ConsoleSteps::TitledAlerts alerts;
    const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so bind() lets the system choose a free one and the test depends on no
    // fixed number.
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof loopback;
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback), 0);
    // With a listener on the port, a second bind to it fails on Linux even when that socket asks
    // for SO_REUSEADDR.
    ASSERT_EQ(::listen(holder, 1), 0);
    // Reads back the port the system chose. It arrives in network byte order, hence the ntohs()
    // where it is handed to the screen.
    ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&loopback), &length), 0);

    chooseMainMenuRow(MainMenuTableView::FileTransfer);
    HTTPFileServerViewController* screen = console.files().fileTransfer->screen();
    ASSERT_NE(screen, nullptr);
    screen->setPort(ntohs(loopback.sin_port));
    clickOn(screen->connectButton());
    // The failed start must leave the screen ready for another try: same button title, sharing
    // off, password field still open for editing.
    EXPECT_EQ(screen->connectButton()->currentTitle(), "Start Server");
    EXPECT_FALSE(screen->sharingEnabled());
    EXPECT_TRUE(screen->passwordField()->isEnabled());
    EXPECT_EQ(alerts.titles, QStringList{"Port In Use"});
    ASSERT_NE(alertButton("OK"), nullptr);
    clickOn(alertButton("OK"));
    EXPECT_EQ(alertButton("OK"), nullptr);
    // With no server running, cancelling must drop the screen at once instead of asking first.
    console.files().fileTransfer->cancelPanel();
    EXPECT_EQ(console.files().fileTransfer->screen(), nullptr) << "nothing runs, so nothing to confirm";
    ::close(holder);
}

// Guards the teardown: the test passes if the console can be destroyed in the state left here, so
// no check follows the last click. The alert is raised and closed first, so that the sheet has
// already been covered once and uncovered again.
TEST_F(ConsolePointerTest, TheWindowClosesWithTheFileTransferSheetOpenAfterAnAlert)
{
    chooseMainMenuRow(MainMenuTableView::FileTransfer);
    HTTPFileServerViewController* screen = console.files().fileTransfer->screen();
    ASSERT_NE(screen, nullptr);
    clickOn(screen->passwordField());
    // Keys go to whichever widget has the focus at that moment, asked anew for each call, so the
    // click on the field must have given it the focus.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_NE(alertButton("OK"), nullptr) << "a two-letter passcode is refused";
    clickOn(alertButton("OK"));
    // The fixture then destroys the window with the sheet open and the field holding the focus.
}
} // namespace
