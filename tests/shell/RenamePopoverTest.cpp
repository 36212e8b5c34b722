/*
 * Opens the rename popover by emitting the title buttons' taps on an attached console, then types
 * into the field it shows. A name ends in one of two ways: refused, with an alert, the old text
 * put back and the popover left open, or accepted, with the model and the button's title changed
 * and the popover gone. The track or group has to be loaded or selected before its button is
 * tapped, because the tap itself does not say which one is meant.
 */
#include "shell/RenamePopover.h"

#include "InstantAnimations.h"
#include "ShowFixtures.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "screens/TrackDetailScreen.h"
#include "shell/Console.h"
#include "shell/GroupToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/ToolbarMenus.h"
#include "widgets/PopUpTextFieldViewController.h"
#include "widgets/PopoverHost.h"

// Renaming the shown track and the open group from their title buttons.
using namespace ShowFixtures;

namespace {
class RenamePopoverTest : public ControllerTest {
protected:
    // Declared ahead of the other members, so it exists before the console is built and outlives
    // it.
    InstantAnimations instantAnimations_;

    RenamePopoverTest()
    {
        a->setName(QStringLiteral("A"));
        g->setName(QStringLiteral("G"));
        setTracks({a, g});
        console.attach(*controller);
    }

    RenamePopover& rename() { return *console.menus().renamePopover.get(); }
    // Once a name is accepted the popover accessors return null, so tests ask for the screen again
    // instead of keeping this pointer.
    static void enter(PopUpTextFieldViewController* screen, const QString& name)
    {
        screen->nameField()->setText(name);
        screen->nameField()->pressReturn();
    }

    FakeAlertPresenter alerts;
    TrackPtr a = dimmer(1), x = dimmer(10);
    // Needs x, as window needs console below: members are initialised in the order they are
    // declared.
    GroupPtr g = group({x});
    Console console;
    MainWindow& window = console.window();
};

TEST_F(RenamePopoverTest, TheTrackTitleRenamesTheShownTrackNamingTheEditedCue)
{
    controller->screens().trackDetail->loadDetailViewForTrack(a, false);
    // The edited cue supplies the suffix of the button's title, so " Front wash" is shown as "
    // Front wash (Cue 1)".
    show().lastSelectedEditableCue = addRecordedCue("Cue 1");
    emit window.masterToolbar()->trackTitleButton()->touchUpInside();
    PopUpTextFieldViewController* screen = rename().trackTextFieldPopUp();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(window.popovers().isPopoverVisible());
    EXPECT_EQ(screen->contentSizeForViewInPopover(), QSize(320, 100));

    enter(screen, QString());
    ASSERT_NE(alerts.lastAlert(), nullptr);
    EXPECT_EQ(alerts.lastAlert()->title(), QStringLiteral("Name too short"));
    EXPECT_EQ(screen->nameField()->text(), QStringLiteral("A")) << "the old name goes back";
    EXPECT_EQ(rename().trackTextFieldPopUp(), screen) << "the popover stays";

    enter(screen, QStringLiteral(" Front wash"));
    EXPECT_EQ(a->name(), QStringLiteral(" Front wash")) << "taken as typed";
    EXPECT_EQ(window.masterToolbar()->trackTitleButton()->titleForState(Button::Normal),
        QStringLiteral(" Front wash (Cue 1)"));
    EXPECT_EQ(rename().trackTextFieldPopUp(), nullptr);
    EXPECT_FALSE(window.popovers().isPopoverVisible());
}

TEST_F(RenamePopoverTest, TheGroupTitleRenamesTheOpenGroupAndOtherButtonsOpenNothing)
{
    // The popover is asked for directly with a button that is neither title button, so the sender
    // alone decides that nothing opens.
    rename().openTrackNameEditPopUp(window.masterToolbar()->blackoutButton());
    EXPECT_FALSE(window.popovers().isPopoverVisible());

    selection().currentSelectedGroup = g;
    emit window.groupToolbar()->groupTitleButton()->touchUpInside();
    ASSERT_NE(rename().groupTextFieldPopUp(), nullptr);
    enter(rename().groupTextFieldPopUp(), QStringLiteral("Movers"));
    EXPECT_EQ(g->name(), QStringLiteral("Movers"));
    EXPECT_EQ(window.groupToolbar()->groupTitleButton()->titleForState(Button::Normal), QStringLiteral("Movers"));
    EXPECT_EQ(rename().groupTextFieldPopUp(), nullptr);
}
} // namespace
