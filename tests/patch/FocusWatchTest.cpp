/*
 * Checks that panels which follow the application's focus stop doing so once their view is
 * deleted. A shown window with two line edits supplies focus changes that have nothing to do with
 * the panels. For each kind of panel the test loads the view, deletes it while still holding the
 * panel, and then moves the focus.
 */
#include "DoNothingTestScreens.h"
#include "TestHome.h"
#include "patch/OutputChannelsLayoutTypeViewController.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "patch/OutputChannelsSaveViewSubController.h"
#include "patch/OutputChannelsViewSubController.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// The patch panels that follow the application's focus, each followed by its screen, which may
// outlive the container its view went with.
class FocusWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(first_);
        layout->addWidget(second_);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        first_->setFocus();
    }

    // Goes away and back, so that the focus really changes twice and still ends on the first
    // field.
    void moveFocus()
    {
        second_->setFocus();
        first_->setFocus();
    }

    QWidget window_;
    QLineEdit* first_ = new QLineEdit(&window_);
    QLineEdit* second_ = new QLineEdit(&window_);
    // Two of the panels are given this by reference, so it belongs to the fixture and outlives
    // them.
    NoAlertScreen alerts_;
};

TEST_F(FocusWatchTest, APanelStopsFollowingTheFocusWhenItsViewGoes)
{
    const std::pair<const char*, std::function<std::shared_ptr<ViewController>()>> panels[] = {
        {"fixture browser", [] { return std::make_shared<OutputChannelsOpenViewSubController>(); }},
        {"output channels", [this] { return std::make_shared<OutputChannelsViewSubController>(alerts_); }},
        {"layout type", [this] { return std::make_shared<OutputChannelsLayoutTypeViewController>(alerts_); }},
        {"fixture save", [] { return std::make_shared<OutputChannelsSaveViewSubController>(); }},
    };
    for (const auto& [name, make] : panels) {
        const std::shared_ptr<ViewController> panel = make();
        // Asking for the view loads it, and deleting it leaves the panel alive through the shared
        // pointer. A panel still following the focus would now react without its view.
        delete panel->view();
        moveFocus();
        EXPECT_FALSE(panel->isViewLoaded()) << name;
        EXPECT_EQ(QApplication::focusWidget(), first_) << name;
    }
}
} // namespace
