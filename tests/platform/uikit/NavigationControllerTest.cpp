/*
 * Checks a stack of screens together with its navigation bar: what pushing and popping do to the
 * title, back button, sizes and appearance callbacks, and who keeps a screen and its view when a
 * stack goes away. Screens are held by shared pointers in the tests as well as by the stack, so
 * they can outlive it or move to another. A screen refers back to its current stack, and much of
 * the checking is about that link and the view's parent staying right. The bar is read directly,
 * and its buttons are pressed by emitting their signal.
 */
#include "platform/uikit/NavigationController.h"

#include "InstantAnimations.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/PopoverController.h"

#include <QPointer>

#include <functional>
#include <gtest/gtest.h>

namespace {
// Records its appearance callbacks in the order they arrive, so a test can compare the whole
// sequence. viewDidAppear is not recorded.
class Screen : public ViewController {
public:
    Screen(const QString& title, QSize size)
    {
        setTitle(title);
        setContentSizeForViewInPopover(size);
    }
    std::vector<QString> events;
    void viewWillAppear(bool) override { events.push_back("will appear"); }
    void viewWillDisappear(bool) override { events.push_back("will disappear"); }
    void viewDidDisappear(bool) override { events.push_back("did disappear"); }
};

TEST(NavigationController, PushAndBackKeepBarAndSizesInStep)
{
    // Held for the whole test: the push and pop below ask for animation, yet their end state is
    // checked straight away.
    const InstantAnimations instantAnimations;
    auto root = std::make_shared<Screen>("All", QSize(320, 370));
    auto group = std::make_shared<Screen>("Group 1", QSize(320, 200));
    NavigationController stack(root);
    stack.view()->resize(320, 414);
    // The stack asks for its top screen's size plus the height of the bar, and follows when the
    // top screen changes.
    EXPECT_EQ(stack.contentSizeForViewInPopover(), QSize(320, 370 + NavigationBar::kHeight));

    stack.pushViewController(group, true);
    NavigationBar* bar = stack.navigationBar();
    EXPECT_EQ(stack.topViewController(), group.get());
    EXPECT_EQ(bar->titleLabel()->text(), "Group 1");
    // The stack is never shown on screen, so isVisible() would be false for any button;
    // isVisibleTo() asks only whether it is hidden within the bar.
    ASSERT_TRUE(bar->backButton()->isVisibleTo(bar));
    EXPECT_EQ(bar->backButton()->currentTitle(), "All");
    EXPECT_EQ(stack.contentSizeForViewInPopover(), QSize(320, 200 + NavigationBar::kHeight));
    EXPECT_EQ(group->view()->geometry(), QRect(0, NavigationBar::kHeight, 320, 414 - NavigationBar::kHeight));

    emit bar->backButton()->touchUpInside();
    EXPECT_EQ(stack.topViewController(), root.get());
    EXPECT_EQ(bar->titleLabel()->text(), "All");
    EXPECT_FALSE(bar->backButton()->isVisibleTo(bar));
    // One full round of callbacks: the push brings the first, and the tap on back the other two.
    EXPECT_EQ(group->events, (std::vector<QString>{"will appear", "will disappear", "did disappear"}));
}

// A stack that goes with its popover tells its top screen, as the back button would; the
// screen under it heard so when it was covered.
TEST(NavigationController, ClosingItsPopoverTellsTheTopScreenItGoes)
{
    const InstantAnimations instantAnimations;
    View window;
    window.resize(1024, 768);
    window.show();
    auto root = std::make_shared<Screen>("Status", QSize(320, 370));
    auto pushed = std::make_shared<Screen>("sACN Output", QSize(320, 200));
    auto stack = std::make_shared<NavigationController>(root);
    PopoverController popover(stack);
    popover.presentPopoverFromRect(QRect(100, 0, 60, 44), &window, PopoverController::ArrowUp, false);
    stack->pushViewController(pushed, true);
    // The push already told the root that it was covered. Forgetting those events lets the last
    // check prove that closing the popover does not tell it a second time.
    root->events.clear();

    popover.dismissPopoverAnimated(false);
    EXPECT_EQ(pushed->events, (std::vector<QString>{"will appear", "will disappear", "did disappear"}));
    EXPECT_TRUE(root->events.empty());
}

TEST(NavigationController, ItemsOfTheTopScreenShowInTheBar)
{
    auto root = std::make_shared<Screen>("All", QSize());
    NavigationController stack(root);
    // Loads the view, and the bar with it, before the item is set, so the bar has to pick up an
    // item that arrives later.
    stack.view();
    auto* add = new BarButtonItem(BarButtonItem::SystemItem::Add);
    int added = 0;
    QObject::connect(add, &BarButtonItem::triggered, [&] { ++added; });
    root->navigationItem().setRightBarButtonItem(add);
    auto* right = qobject_cast<Button*>(stack.navigationBar()->rightView());
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->currentTitle(), "+");
    emit right->touchUpInside();
    EXPECT_EQ(added, 1);
}
// A screen kept for the application's life is wrapped in a new stack at each showing; the
// old stack going afterwards must leave the screen with its new stack, view included.
TEST(NavigationController, AScreenRewrappedInANewStackStaysWithIt)
{
    auto status = std::make_shared<Screen>("Status", QSize(320, 370));
    auto first = std::make_unique<NavigationController>(status);
    first->view();
    auto second = std::make_unique<NavigationController>(status);
    // Loading the second stack's view is what moves the screen's view out of the first.
    second->view();
    // By now the screen belongs to the second stack, so the first must neither clear the link back
    // nor take the view down with it.
    first.reset();
    EXPECT_EQ(status->navigationController(), second.get());
    EXPECT_EQ(status->view()->parentWidget(), second->view());

    auto nodes = std::make_shared<Screen>("Art-Net", QSize(320, 370));
    // Goes through the screen's own link to its stack, as code inside a screen would, so a stale
    // link would show up here.
    status->navigationController()->pushViewController(nodes, false);
    EXPECT_EQ(second->topViewController(), nodes.get());
}

// A screen popped off a stack, by the back button or by a return to the root, may be kept by
// its owner: the stack going afterwards leaves it its view and everything in it.
TEST(NavigationController, AScreenPoppedOffKeepsItsViewWhenTheStackGoes)
{
    const InstantAnimations instantAnimations;
    struct Case {
        const char* name;
        // How many screens are pushed above the root. With two, the return to the root also takes
        // off a screen that was already covered.
        int depth;
        std::function<void(NavigationController&)> leave;
    };
    const Case cases[] = {
        {"back", 1, [](NavigationController& stack) { stack.popViewController(true); }},
        {"to the root", 2, [](NavigationController& stack) { stack.popToRootViewController(true); }},
    };
    for (const Case& c : cases) {
        auto stack = std::make_unique<NavigationController>(std::make_shared<Screen>("Add Item", QSize(320, 370)));
        stack->view();
        std::vector<std::shared_ptr<Screen>> kept;
        for (int level = 0; level < c.depth; ++level) {
            kept.push_back(std::make_shared<Screen>("Level", QSize(320, 370)));
            stack->pushViewController(kept.back(), true);
        }
        // A QPointer turns null when its label is deleted, and a label dies with its parent view,
        // so these reveal whether the view's contents survived.
        std::vector<QPointer<Label>> contents;
        for (const auto& screen : kept)
            contents.emplace_back(new Label(screen->view()));
        c.leave(*stack);
        // The kept screens have left the stack by now, so destroying it must not reach them.
        stack.reset();
        for (size_t level = 0; level < kept.size(); ++level) {
            EXPECT_TRUE(kept[level]->isViewLoaded()) << c.name << ", level " << level;
            EXPECT_FALSE(contents[level].isNull()) << c.name << ", level " << level;
            EXPECT_EQ(kept[level]->navigationController(), nullptr) << c.name << ", level " << level;
        }
    }
}

// A title shrinks to fit between the bar's items, down to a smallest size, and never lies under
// them.
TEST(NavigationController, LongTitlesShrinkToFitBetweenTheItems)
{
    auto root = std::make_shared<Screen>("All", QSize());
    NavigationController stack(root);
    stack.view()->resize(320, 414);
    // The wide item on the right narrows the room for the title, which is what makes
    // "Manufacturers" shrink.
    root->navigationItem().setRightBarButtonItem(new BarButtonItem(QStringLiteral("Save Fixture")));
    const struct {
        QString title;
        bool shrinks;
        bool fits;
    } cases[] = {
        {"All", false, true}, {"Manufacturers", true, true}, {"A title far too long for any bar at all", true, false}};
    for (const auto& c : cases) {
        root->setTitle(c.title);
        // The bar is laid out again after each change of title, so the size read below belongs to
        // this case's text.
        stack.navigationBar()->showItems(&root->navigationItem(), nullptr);
        const Label* title = stack.navigationBar()->titleLabel();
        const int size = title->font().pixelSize();
        // Titles start at 20 pixels and stop shrinking at 14. The longest one reaches that limit
        // and still does not fit.
        EXPECT_EQ(size < 20, c.shrinks) << c.title.toStdString();
        EXPECT_GE(size, 14) << c.title.toStdString();
        EXPECT_EQ(Fonts::textWidth(c.title, title->font()) <= title->width(), c.fits) << c.title.toStdString();
        // Even a title too long to fit keeps its label clear of the item on the right.
        EXPECT_LT(title->geometry().right(), stack.navigationBar()->rightView()->x()) << c.title.toStdString();
    }
}
} // namespace
