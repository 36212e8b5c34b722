#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "WindowPointer.h"
#include "cues/CueAssembly.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackPlayViewController.h"
#include "cues/StackTableView.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackTableView.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "shell/AddMenuPresenter.h"
#include "shell/Console.h"
#include "shell/ControlsAddMenuTableView.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainMenuTableView.h"
#include "shell/ToolbarMenus.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Where a press goes, as on a touch screen: a row is chosen only by a press and a release on
// it, and a popover owns its area from the moment it shows, while it is still fading in.
namespace {
using namespace ConsoleSteps;

class ConsoleTouchTest;

using Rows = std::pair<TableViewCell*, TableViewCell*>;

// Two neighbouring rows of one table, and whether any row of it has been chosen.
struct RowCase {
    const char* name;
    Rows (*open)(ConsoleTouchTest&);
    bool (*chosen)(ConsoleTouchTest&);
};

void PrintTo(const RowCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConsoleTouchTest : public ConsoleTest {
public:
    ConsoleTouchTest()
        : ConsoleTest({.project = ExampleProject::ColourAndMovers, .animationsInstant = false})
    {
    }
    void TearDown() override { controller.stopOutputTimer(); }

    QWidget& top() { return *window.window(); }
    MainMenuPresenter& mainMenu() { return *console.menus().mainMenu.get(); }
    // The fixture browser while it is the add menu's top level.
    OutputChannelsOpenViewSubController* fixtureBrowser()
    {
        NavigationController* menu = console.menus().addMenu->addMenuNavController();
        return menu ? dynamic_cast<OutputChannelsOpenViewSubController*>(menu->topViewController()) : nullptr;
    }
    TableViewCell* stackItemRow(int row)
    {
        return console.cues().stackPlay->playViewController().tableView()->cellForRow(row);
    }
};

class ConsoleRowTouchTest : public ConsoleTouchTest, public ::testing::WithParamInterface<RowCase> {
protected:
    const InstantAnimations instantAnimations_;
};

const RowCase kRowCases[] = {
    {"MainMenu",
        [](ConsoleTouchTest& t) {
            tap(t.window.masterToolbar()->masterButton());
            GroupedTableView* rows = t.mainMenu().mainMenu()->tableView();
            return std::pair(
                rows->cellForRow(0, MainMenuTableView::FileTransfer), rows->cellForRow(0, MainMenuTableView::Settings));
        },
        [](ConsoleTouchTest& t) {
            return !PopoverController::visiblePopover()
                || t.mainMenu().mainMenuNavController()->viewControllers().size() > 1;
        }},
    {"StackItems",
        [](ConsoleTouchTest& t) {
            tapSegment(t.window.masterToolbar()->masterSegmentedControl(), 1);
            return Rows(t.stackItemRow(1), t.stackItemRow(0));
        },
        [](ConsoleTouchTest& t) { return t.controller.engine().state().selectedCueIndex == 1; }},
    {"FixtureBrowser",
        [](ConsoleTouchTest& t) {
            chooseAddMenuRow(t.console, ControlsAddMenuTableView::NewGroup, 1);
            auto* makers = t.fixtureBrowser();
            return makers ? Rows(makers->cellForRow(0), makers->cellForRow(1)) : Rows();
        },
        // Choosing a maker pushes its models' level over the browser.
        [](ConsoleTouchTest& t) { return t.fixtureBrowser() == nullptr; }},
    {"TrackList",
        [](ConsoleTouchTest& t) {
            TrackListPresenter& list = *t.console.mixer().trackList.get();
            list.showListView();
            // A track, whose row opens its detail panel, and "Movers", a group, below it.
            TrackTableView* rows = list.tracksTableView();
            return Rows(rows->cellForRow(2), rows->cellForRow(3));
        },
        [](ConsoleTouchTest& t) {
            return !PopoverController::visiblePopover() || t.console.mixer().trackList->showsGroupInMixer();
        }},
};

// The press a few points inside the first row, on the edge it shares with the second, and the
// release as far inside the second: less than a scroll's drag, and on another row.
TEST_P(ConsoleRowTouchTest, APressOnOneRowAndAReleaseOnAnotherChooseNothing)
{
    const auto [pressed, released] = GetParam().open(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(pressed, nullptr);
    ASSERT_NE(released, nullptr);
    ASSERT_FALSE(GetParam().chosen(*this));
    constexpr int kInside = 2;
    constexpr int kX = 20;
    const bool releaseAbove = released->mapTo(&top(), QPoint()).y() < pressed->mapTo(&top(), QPoint()).y();
    const QPoint from(kX, releaseAbove ? kInside : pressed->height() - 1 - kInside);
    const QPoint to(kX, releaseAbove ? released->height() - 1 - kInside : kInside);
    ASSERT_NO_FATAL_FAILURE(expectUncovered(pressed, from));
    ASSERT_NO_FATAL_FAILURE(expectUncovered(released, to));

    WindowPointer::press(top(), pressed->mapTo(&top(), from));
    WindowPointer::moveTo(top(), released->mapTo(&top(), to));
    WindowPointer::release(top(), released->mapTo(&top(), to));
    QCoreApplication::processEvents();
    EXPECT_FALSE(GetParam().chosen(*this));
    EXPECT_EQ(screensDisagree(controller, console), "");

    tap(pressed, from);
    EXPECT_TRUE(GetParam().chosen(*this)) << "a tap on the row chooses it";
}

INSTANTIATE_TEST_SUITE_P(Tables, ConsoleRowTouchTest, ::testing::ValuesIn(kRowCases),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// The main menu opened over the mixer with its fade still to come: screen time stands still, so
// the press lands on the popover's first frame, where it lies over a fader.
TEST_F(ConsoleTouchTest, APopoverTakesPressesOnItsAreaFromItsFirstFrame)
{
    ManualScreenTime time;
    tap(window.masterToolbar()->masterButton());
    PopoverController* popover = PopoverController::visiblePopover();
    ASSERT_NE(popover, nullptr);
    const QRect panel = popover->frameInWindow();
    MixerDetailView* column = nullptr;
    QRect overlap;
    for (MixerDetailView* candidate : window.mixerView()->detailViews()) {
        QTXFader* fader = candidate->slider();
        const QRect shared = panel.intersected(QRect(fader->mapTo(&top(), QPoint()), fader->size()));
        if (candidate->representedItem() && shared.height() > overlap.height()) {
            column = candidate;
            overlap = shared;
        }
    }
    ASSERT_NE(column, nullptr) << "no fader under the menu";
    const TrackPtr track = column->representedItem();
    const auto level = track->power();
    const QPoint press = overlap.center();
    const QPoint drag = press + QPoint(0, overlap.height() / 3);

    // Qt's hit test picks the widget that gets the press.
    const QWidget* panelView = popover->contentViewController()->view()->parentWidget();
    const QWidget* hit = top().childAt(press);
    EXPECT_TRUE(hit && (hit == panelView || panelView->isAncestorOf(hit)))
        << "the press goes to " << (hit ? hit->metaObject()->className() : "nothing");
    WindowPointer::press(top(), press);
    WindowPointer::moveTo(top(), drag);
    WindowPointer::release(top(), drag);
    QCoreApplication::processEvents();
    EXPECT_EQ(track->power(), level) << "the fader under the popover moved";
    time.advance(1.0);
    EXPECT_EQ(screensDisagree(controller, console), "");
}
} // namespace
