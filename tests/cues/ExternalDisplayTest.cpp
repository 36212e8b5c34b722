/*
 * Drives the external display through plugging, unplugging, mode changes and settings, with a
 * screen list made of plain rectangles. A change to the list notifies the fixture's callback,
 * which calls updateExternalScreen, so plug and unplug take effect before they return. The
 * display's two callbacks count drops and collect the views it builds, which lets the tests tell a
 * refit from a rebuild. Settings are read from the shared defaults, so a test sets them before the
 * call that should act on them.
 */
#include "cues/ExternalDisplay.h"

#include "cues/ExternalScreenList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/View.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <vector>

namespace {

class ScreensOnTheDesk final : public ExternalScreenList {
public:
    int count() const override { return int(rects.size()); }
    QRect geometry(int index) const override { return rects.at(size_t(index)); }
    // No real QScreen stands behind these rectangles, so the window can only be placed by
    // geometry.
    QScreen* screen(int) const override { return nullptr; }
    void plug(const QRect& rect)
    {
        rects.push_back(rect);
        notifyChanged();
    }
    void unplug()
    {
        // Call only after a plug: the last rectangle goes, and without a second one that is the
        // console's own.
        rects.pop_back();
        notifyChanged();
    }
    std::vector<QRect> rects{QRect(0, 0, 1024, 768)};
};

class ExternalDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The defaults outlive a test, and some tests leave safe mode on or change the output, so
        // both are put back before each one.
        UserDefaults::standard().setString(ExternalDisplay::kVideoOutKey, ExternalDisplay::kCoverFlow);
        UserDefaults::standard().setBool(ExternalDisplay::kSafeModeKey, false);
        screens_.setChanged([this] { display_.updateExternalScreen(); });
    }

    ScreensOnTheDesk screens_;
    int drops_ = 0;
    std::vector<View*> built_;
    // Declared last so that it is destroyed first, while the counter and the list its callbacks
    // write to still exist.
    ExternalDisplay display_{screens_, {[this] { ++drops_; }, [this](View* view) { built_.push_back(view); }}};
};

TEST_F(ExternalDisplayTest, ASecondScreenGetsTheCoverFlowAndLosesItWhenUnplugged)
{
    display_.updateExternalScreen();
    EXPECT_FALSE(display_.isConnected());
    EXPECT_EQ(display_.window(), nullptr);
    screens_.plug(QRect(1024, 0, 1920, 1080));
    EXPECT_TRUE(display_.isConnected());
    ASSERT_NE(display_.window(), nullptr);
    EXPECT_EQ(display_.window()->geometry(), QRect(1024, 0, 1920, 1080));
    ASSERT_EQ(built_.size(), 1u);
    EXPECT_EQ(built_.front(), display_.view());
    EXPECT_EQ(display_.view()->size(), QSize(1920, 1080));
    const int dropsBefore = drops_;
    screens_.unplug();
    EXPECT_FALSE(display_.isConnected());
    EXPECT_EQ(display_.window(), nullptr);
    EXPECT_EQ(drops_, dropsBefore + 1);
}

TEST_F(ExternalDisplayTest, MirroringDrawsNothingOutside)
{
    UserDefaults::standard().setString(ExternalDisplay::kVideoOutKey, QStringLiteral("Mirroring"));
    screens_.plug(QRect(1024, 0, 800, 600));
    EXPECT_TRUE(display_.isConnected());
    EXPECT_EQ(display_.window(), nullptr);
    EXPECT_TRUE(built_.empty());
    UserDefaults::standard().setString(ExternalDisplay::kVideoOutKey, ExternalDisplay::kCoverFlow);
    display_.updateExternalScreen();
    EXPECT_NE(display_.window(), nullptr);
}

TEST_F(ExternalDisplayTest, SafeModeShrinksToEightyPercentAboutTheCentreHoweverOftenItChanges)
{
    screens_.plug(QRect(1024, 0, 1000, 500));
    // The repeated values catch a shrink applied to an already shrunk frame: 1000 by 500 becomes
    // 800 by 400 with margins of 100 and 50, where a second shrink would give 640 by 320.
    for (bool on : {true, true, false, true, false, false}) {
        UserDefaults::standard().setBool(ExternalDisplay::kSafeModeKey, on);
        display_.safeModeChanged();
        EXPECT_EQ(display_.view()->geometry(), on ? QRect(100, 50, 800, 400) : QRect(0, 0, 1000, 500)) << on;
    }
}

TEST_F(ExternalDisplayTest, ANewScreenModeRefitsTheWindowKeepingTheCoverFlow)
{
    screens_.plug(QRect(1024, 0, 800, 600));
    UserDefaults::standard().setBool(ExternalDisplay::kSafeModeKey, true);
    // Writing the rectangle directly sends no notification, so the explicit call below does the
    // refit. It also has to pick up safe mode, set without safeModeChanged: 80% of 1280 by 720 is
    // 1024 by 576, with margins of 128 and 72.
    screens_.rects.back() = QRect(1024, 0, 1280, 720);
    display_.updateExistingExternalScreen();
    EXPECT_EQ(display_.window()->geometry(), QRect(1024, 0, 1280, 720));
    EXPECT_EQ(display_.view()->geometry(), QRect(128, 72, 1024, 576));
    EXPECT_EQ(built_.size(), 1u);
}

TEST_F(ExternalDisplayTest, GoingToTheBackgroundTearsTheOutputDown)
{
    screens_.plug(QRect(1024, 0, 800, 600));
    display_.tearDown();
    EXPECT_EQ(display_.window(), nullptr);
    EXPECT_EQ(display_.view(), nullptr);
}

} // namespace
