/*
 * Checks the main options menu as it opens and closes in the window's left pane, with a console
 * attached to the test controller and a manual clock. One master action both opens and closes the
 * menu, and the pane controller, the pane's own flag and the stored defaults have to agree after
 * it. The menu is there at once when it arrives with the pane, but fades in when it takes the
 * list's place. An option screen has to finish fading out before the pane closes.
 */
#include "shell/LeftPaneOptions.h"

#include "ShowFixtures.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/View.h"
#include "shell/Console.h"
#include "shell/MainMenuTableView.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterToolbar.h"
#include "shell/ToolbarMenus.h"

#include <QPointer>

// The main options in the left pane: opened and closed by the master action, and an option
// screen faded out before the pane closes.
using namespace ShowFixtures;

namespace {
class LeftPaneOptionsTest : public ControllerTest {
protected:
    LeftPaneOptionsTest() { console.attach(*controller); }

    LeftPaneOptions& pane() { return *console.menus().leftPane.get(); }
    MasterControlViewController& controls() { return window.controlsMasterView(); }
    static bool stored(QLatin1String key) { return UserDefaults::standard().boolForKey(key); }

    // First among the members, so the clock is in place before the console is built and until
    // after it is destroyed.
    ManualScreenTime time;
    Console console;
    // Refers to the console's window, so it has to be declared after the console.
    MainWindow& window = console.window();
};

TEST_F(LeftPaneOptionsTest, TheMasterActionOpensAndClosesTheMenuInThePane)
{
    pane().masterActionOLD();
    EXPECT_TRUE(controls().showingLeftView());
    EXPECT_TRUE(pane().showingMainOptions());
    EXPECT_TRUE(stored(MasterToolbar::kMasterOptionsVisibleKey));
    ASSERT_NE(pane().mainMenuHolder(), nullptr);
    EXPECT_EQ(pane().mainMenuHolder()->parentWidget(), controls().masterControlView()->leftView());
    EXPECT_EQ(pane().mainMenuHolder()->alpha(), 1.0) << "there at once as the pane slides in";
    EXPECT_EQ(pane().mainMenu()->view()->parentWidget(), pane().mainMenuHolder());

    // The same call closes the menu, since it is now showing. The second that follows lets the
    // closing run to its end.
    pane().masterActionOLD();
    time.advance(1.0);
    EXPECT_FALSE(controls().showingLeftView());
    EXPECT_FALSE(pane().showingMainOptions());
    EXPECT_FALSE(stored(MasterToolbar::kMasterOptionsVisibleKey));
}

TEST_F(LeftPaneOptionsTest, FromTheListTheMenuFadesIn)
{
    // The pane is opened first and marked as showing the list, so the action only swaps the
    // content: the pane stays and the list flag is cleared.
    controls().toggleLeftView(true, false);
    pane().setShowingListView(true);
    pane().masterActionOLD();
    EXPECT_FALSE(pane().showingListView());
    EXPECT_FALSE(stored(MasterToolbar::kListViewVisibleKey));
    EXPECT_EQ(pane().mainMenuHolder()->alpha(), 0.0);
    // The holder starts at alpha 0 and only passing time brings it up; the extra 0.1 s steps past
    // the end of the fade.
    time.advance(LeftPaneOptions::kFadeSeconds + 0.1);
    EXPECT_EQ(pane().mainMenuHolder()->alpha(), 1.0);
}

TEST_F(LeftPaneOptionsTest, AnOptionScreenFadesOutBeforeThePaneCloses)
{
    EXPECT_FALSE(pane().removeCurrentMainOptionViewAndClose()) << "no option screen up";
    pane().masterActionOLD();
    // The QPointer turns null when the view is deleted, which lets the test tell a removed screen
    // from one that is merely transparent.
    QPointer<View> settings = new View(QRect(0, 0, 320, 400), controls().masterControlView()->leftView());
    pane().setMainOptionView(settings);
    pane().hideLeftView();
    EXPECT_TRUE(controls().showingLeftView()) << "the pane waits for the fade";
    // Half-way through the fade the screen still exists, partly transparent. It is deleted, and
    // the pane closed, only later.
    time.advance(LeftPaneOptions::kFadeSeconds / 2);
    ASSERT_FALSE(settings.isNull());
    EXPECT_LT(settings->alpha(), 1.0);
    time.advance(1.0);
    EXPECT_TRUE(settings.isNull());
    EXPECT_FALSE(controls().showingLeftView());
    EXPECT_FALSE(pane().showingMainOptions());
}
} // namespace
