/*
 * Opens the console's modal screens one after another and checks that each keeps its place as the
 * window changes size, shields the controls beneath it, and holds back remote commands or lets
 * them through. A table entry supplies the functions that open a screen, find its view, list its
 * buttons and tell whether it is up, so both tests run the same steps on each entry. View and
 * buttons are looked up again at each window size. The engine's outputEnabled flag is the witness:
 * a click or a message that reaches blackout flips it.
 */
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "OSCTestBytes.h"
#include "WaitUntil.h"
#include "WindowPointer.h"
#include "cues/CameraPickerController.h"
#include "cues/CueAssembly.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CueDetailViewController.h"
#include "engine/OutputEngine.h"
#include "files/ExternalFileOpenViewController.h"
#include "files/FileAssembly.h"
#include "files/FileTransferPanel.h"
#include "platform/foundation/Folders.h"
#include "platform/uikit/NavigationBar.h"
#include "remote/QTXOSCMessage.h"
#include "shell/Console.h"
#include "shell/MasterControlViewController.h"
#include "shell/ToolbarMenus.h"
#include "widgets/ModalBackdrop.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Declared outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, which searches the namespace of QRect itself. A failed frame comparison then reads like
// "0,0 800 x 600".
void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << " x " << rect.height();
}

// Every modal screen follows the window when it is made wider, narrower or turned to portrait:
// it stands inside the window with its buttons, the window under it takes no click (BO stays
// as it was) and its own button still closes it where it now stands.
namespace {
using namespace ConsoleSteps;

// A PDF of one page in `folder`; its path.
QString writeDocument(const QString& folder)
{
    // QPdfWriter creates no folders, so the path has to exist first; mkpath also succeeds when the
    // folder is already there.
    QDir().mkpath(folder);
    const QString path = folder + "/Plot.pdf";
    // The painter is declared after the writer and so is destroyed first, which ends the painting
    // and completes the PDF before the caller gets the path.
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("Plot"));
    return path;
}

// Null while nothing is presented; the handed-over file's entry polls this to learn when its sheet
// has come up.
NavigationController* documentsSheet(Console& console)
{
    return console.files().documents->presented();
}

// The buttons on the bar of the navigation controller shown in `sheet`.
std::vector<QWidget*> barButtons(QWidget* sheet)
{
    // A missing sheet or bar gives an empty list, which the resize test reports as a failure of
    // its own.
    auto* bar = sheet ? sheet->findChild<NavigationBar*>() : nullptr;
    if (!bar)
        return {};
    std::vector<QWidget*> buttons;
    // Left comes before right, so with both buttons visible the right one is last. The order
    // matters because the test closes a screen with the last button.
    for (QWidget* button : {bar->leftView(), bar->rightView()}) {
        if (button && button->isVisible())
            buttons.push_back(button);
    }
    return buttons;
}

struct ModalScreen {
    const char* name;
    // Decides the expected frame: the whole window when true, ModalBackdrop's form sheet frame for
    // the current window size when false.
    bool fullScreen;
    // Lies over the main window itself, so that MIDI and OSC wait until it is closed; the
    // camera lies over the cue detail only.
    bool holdsRemoteInput;
    // Opens the screen as an operator does.
    std::function<void(Console&, OstrellaAppDelegate&)> open;
    // Called anew after each resize, with the screen still open.
    std::function<QWidget*(Console&)> view;
    // The buttons that must stay inside the window, the closing one last.
    std::function<std::vector<QWidget*>(Console&)> buttons;
    // Also asked after the screen has closed, so it must answer false, not fail, when the objects
    // behind it are gone.
    std::function<bool(Console&)> shown;
};

void PrintTo(const ModalScreen& screen, std::ostream* out)
{
    *out << screen.name;
}

bool documentsShown(Console& console)
{
    return console.files().documents->isPresenting();
}

QWidget* documentsView(Console& console)
{
    NavigationController* sheet = documentsSheet(console);
    return sheet ? sheet->view() : nullptr;
}

// The bar's buttons with the given one (Cancel on the left, Done on the right) moved last.
std::vector<QWidget*> documentsButtons(Console& console, bool closesOnLeft)
{
    std::vector<QWidget*> buttons = barButtons(documentsView(console));
    // With Cancel and one more button the swap puts Cancel at the back; a single button is already
    // last.
    if (closesOnLeft && buttons.size() > 1)
        std::swap(buttons.front(), buttons.back());
    return buttons;
}

// The row is captured by value, since the entry's function runs long after this call has returned.
// These sheets close with the button on the left.
ModalScreen documentsMenuRow(const char* name, int row)
{
    return {name, false, true, [row](Console& console, OstrellaAppDelegate&) { chooseMainMenuRow(console, row); },
        documentsView, [](Console& console) { return documentsButtons(console, true); }, documentsShown};
}

// Entries give name, fullScreen, holdsRemoteInput, then open, view, buttons and shown. A fatal
// assertion inside an open function leaves only that function, so the tests wrap the call in
// ASSERT_NO_FATAL_FAILURE.
const ModalScreen kScreens[] = {
    documentsMenuRow("SaveSheet", MainMenuTableView::SaveProject),
    documentsMenuRow("OpenSheet", MainMenuTableView::OpenProject),
    documentsMenuRow("OtherDocumentsSheet", MainMenuTableView::OtherDocuments),
    {"UserManual", true, true,
        [](Console& console, OstrellaAppDelegate&) {
            closePopover(console.window());
            tap(console.window().masterToolbar()->masterButton());
            ASSERT_NE(console.menus().mainMenu->mainMenuNavController(), nullptr);
            tap(console.menus().mainMenu->mainMenuNavController()->navigationBar()->leftView());
        },
        documentsView, [](Console& console) { return documentsButtons(console, false); }, documentsShown},
    {"DocumentViewer", true, true,
        [](Console& console, OstrellaAppDelegate&) {
            // Puts a document in the folder before the list is opened, so that there is a first
            // cell to tap.
            writeDocument(Folders::documents());
            chooseMainMenuRow(console, MainMenuTableView::OtherDocuments);
            NavigationController* sheet = documentsSheet(console);
            ASSERT_NE(sheet, nullptr);
            auto* documents = dynamic_cast<TableViewController*>(sheet->topViewController());
            ASSERT_NE(documents, nullptr);
            tap(documents->tableView()->cellForRow(0, 0));
        },
        documentsView, [](Console& console) { return documentsButtons(console, false); }, documentsShown},
    {"HandedOverFilePanel", false, true,
        [](Console& console, OstrellaAppDelegate& controller) {
            const QString handedOver = writeDocument(TestHome::path() + "/Inbox");
            ASSERT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(handedOver)));
            // The sheet may come up after handleOpenURL has already returned true, so the entry
            // waits for it before the test looks at its view.
            ASSERT_TRUE(waitUntil([&console] { return documentsSheet(console) != nullptr; }));
        },
        documentsView,
        [](Console& console) {
            // The panel's own buttons go behind those of the bar, with its Cancel at the very end
            // as the one that closes it.
            std::vector<QWidget*> buttons = barButtons(documentsView(console));
            auto* panel = dynamic_cast<ExternalFileOpenViewController*>(documentsSheet(console)->topViewController());
            buttons.push_back(panel->okButton());
            buttons.push_back(panel->cancelButton());
            return buttons;
        },
        documentsShown},
    {"FileTransferSheet", false, true,
        [](Console& console, OstrellaAppDelegate&) { chooseMainMenuRow(console, MainMenuTableView::FileTransfer); },
        [](Console& console) { return console.files().fileTransfer->sheet(); },
        [](Console& console) { return barButtons(console.files().fileTransfer->sheet()); },
        [](Console& console) { return console.files().fileTransfer->screen() != nullptr; }},
    {"CameraSheet", false, false,
        [](Console& console, OstrellaAppDelegate& controller) {
            CueDetailViewController* detail = openCueDetail(console, controller.show().cueScenes.front());
            ASSERT_NE(detail, nullptr);
            // This desktop has no camera, so its row on the picture sheet is disabled: the
            // picker opens as that row would open it.
            detail->openCamera();
        },
        [](Console& console) { return console.cues().cueDetail->cueDetailViewController()->cameraPicker()->view(); },
        [](Console& console) {
            CameraPickerController* picker = console.cues().cueDetail->cueDetailViewController()->cameraPicker();
            return std::vector<QWidget*>{picker->takePhotoButton(), picker->cancelButton()};
        },
        [](Console& console) {
            // Closing can leave no detail or no picker, so each pointer is tested before the next
            // step and a missing one counts as not shown.
            CueDetailViewController* detail = console.cues().cueDetail->cueDetailViewController();
            return detail && detail->cameraPicker() && detail->cameraPicker()->view()->isVisible();
        }},
};

// Wider, narrower (and lower than a form sheet), and turned to portrait.
constexpr QSize kWindowSizes[] = {{1280, 900}, {800, 600}, {768, 1024}};

// Launches a fresh console for each screen, with the cue pages shown because the camera's entry
// starts from a cue's detail.
class ConsoleModalScreensTest : public ::testing::TestWithParam<ModalScreen>, public ConsoleLaunch {
protected:
    ConsoleModalScreensTest()
        : ConsoleLaunch({.project = ExampleProject::ColourAndMovers, .settings = {kCuePagesShown}})
    {
    }
    void SetUp() override { QCoreApplication::processEvents(); }
    void TearDown() override { controller.stopOutputTimer(); }

    QWidget& top() { return *window.window(); }
    // Maps to the coordinates of the top-level window, so the result compares directly with
    // top().rect() and with form sheet frames, however deeply the widget is nested.
    QRect inWindow(const QWidget* widget) { return {widget->mapTo(&top(), QPoint(0, 0)), widget->size()}; }
};

TEST_P(ConsoleModalScreensTest, FollowsTheWindowAndKeepsClicksOffTheStage)
{
    const ModalScreen& screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(screen.open(console, controller));
    ASSERT_TRUE(screen.shown(console));
    Button* blackout = window.masterToolbar()->blackoutButton();
    // Taken once the screen is up, as the value that clicks on BO must leave alone at each size.
    const bool outputEnabled = controller.engine().state().outputEnabled;

    for (const QSize size : kWindowSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        top().resize(size);
        // Lets the resize and the layout that follows from it happen before anything is measured.
        QCoreApplication::processEvents();
        // A window may refuse a size below its minimum; the frames expected below would then be
        // worked out for the wrong size.
        ASSERT_EQ(top().size(), size);

        QWidget* view = screen.view(console);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(inWindow(view), screen.fullScreen ? top().rect() : ModalBackdrop::formSheetFrame(size));
        const std::vector<QWidget*> buttons = screen.buttons(console);
        ASSERT_FALSE(buttons.empty());
        for (QWidget* button : buttons) {
            EXPECT_TRUE(top().rect().contains(inWindow(button))) << button->metaObject()->className();
            // Lying inside the window is not enough: another widget over the button's centre would
            // still keep the operator from pressing it.
            ASSERT_NO_FATAL_FAILURE(expectUncovered(button, button->rect().center()));
        }

        // Found again for each size, because the toolbar is laid out anew. The click goes to the
        // window at this point and not to the button, so whatever lies on top receives it.
        const QPoint onBlackout = WindowPointer::centreInWindow(*blackout);
        ASSERT_TRUE(top().rect().contains(onBlackout)) << "BO stands in the window";
        WindowPointer::click(top(), onBlackout);
        QCoreApplication::processEvents();
        EXPECT_EQ(controller.engine().state().outputEnabled, outputEnabled) << "the click on BO went nowhere";
        EXPECT_TRUE(screen.shown(console)) << "the screen stays up";
    }

    tap(screen.buttons(console).back());
    EXPECT_TRUE(waitUntil([&] { return !screen.shown(console); })) << "its own button closes it";
    // The camera's cue detail is still open beneath it and would take the next click in place of
    // BO.
    closePopover(window);
    // The same kind of click now has to change the output, which shows that the earlier ones were
    // stopped by the screen and had not simply missed BO.
    WindowPointer::click(top(), WindowPointer::centreInWindow(*blackout));
    QCoreApplication::processEvents();
    EXPECT_NE(controller.engine().state().outputEnabled, outputEnabled) << "once it is gone, BO blacks out";
    EXPECT_EQ(screensDisagree(controller, console), "");
}

// A show controller's blackout, sent over OSC while the screen is up.
TEST_P(ConsoleModalScreensTest, RemoteInputWaitsWhileTheScreenIsOverTheWindow)
{
    const ModalScreen& screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(screen.open(console, controller));
    ASSERT_TRUE(screen.shown(console));
    QTXOSCMessage blackout;
    ASSERT_TRUE(blackout.parseFrom(OSCTestBytes::message("/command/blackout", {1})));
    const bool outputEnabled = controller.engine().state().outputEnabled;
    // Handed straight to the controller, so the result can be read on the next line without a
    // socket or a wait.
    controller.processOSCMessageWork(blackout);
    // Compares two truths: for SaveSheet the flag must be unchanged (true == true), for
    // CameraSheet it must have flipped (false == false).
    EXPECT_EQ(controller.engine().state().outputEnabled == outputEnabled, screen.holdsRemoteInput);
}

// The entry's name becomes the end of the test's name, as in ".../SaveSheet", so names must be
// unique and made of characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(EveryModalScreen, ConsoleModalScreensTest, ::testing::ValuesIn(kScreens),
    [](const ::testing::TestParamInfo<ModalScreen>& info) { return std::string(info.param.name); });
} // namespace
