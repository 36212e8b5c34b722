#include "PostRecorder.h"
#include "TestHome.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "show/FirstRunInstaller.h"
#include "show/FixtureLibrary.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/NavigationController.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
// A browser over two user fixtures of one manufacturer, shown in its navigation stack.
class FixtureBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        Animation::setDurationsZero(true);
        for (const auto& [name, model] : {std::pair{"Beam A", "Beam"}, std::pair{"Wash B", "Wash"}}) {
            auto preset = std::make_shared<KVDMXFixturePreset>();
            preset->setManufacturerName(QStringLiteral("Velmora"));
            preset->setModelName(QString::fromLatin1(model));
            paths_ << *FixtureLibrary::pathForFixtureName(QString::fromLatin1(name));
            ASSERT_EQ(FixtureLibrary::saveNew(preset, paths_.back()), FixtureLibrary::SaveOutcome::Saved);
        }
        browser_ = std::make_shared<OutputChannelsOpenViewSubController>();
        stack_ = std::make_unique<NavigationController>(browser_);
        stack_->view();
        browser_->viewDidAppear(false);
    }
    void TearDown() override { Animation::setDurationsZero(false); }

    QStringList paths_;
    std::shared_ptr<OutputChannelsOpenViewSubController> browser_;
    std::unique_ptr<NavigationController> stack_;
    PostRecorder opened_{NotificationName::FixturePresetNeedsReading};
};
} // namespace

TEST_F(FixtureBrowserTest, OpeningAFixtureFromItsLevelsPostsItsPathAndReturnsToTheFirst)
{
    EXPECT_EQ(browser_->rows(), QStringList({"Velmora"}));
    browser_->didSelectRow(0);
    EXPECT_EQ(browser_->modelsLevel().rows(), QStringList({"Beam", "Wash"}));
    browser_->modelsLevel().didSelectRow(1);
    EXPECT_EQ(browser_->fixturesLevel().rows(), QStringList({"Wash B.qtxfixture"}));
    browser_->fixturesLevel().didSelectRow(0);

    ASSERT_EQ(opened_.posts.size(), 1u);
    EXPECT_EQ(*opened_.posts[0].objectAs<QString>(), paths_[1]);
    EXPECT_EQ(stack_->viewControllers().size(), 1u);
}

TEST_F(FixtureBrowserTest, SearchWaitsForTheSearchKeyAndAsksBeforeOpening)
{
    FakeAlertPresenter alerts;
    browser_->searchBar()->setText("BEAM");
    EXPECT_EQ(browser_->rows(), QStringList({"Velmora"}));
    browser_->searchBar()->pressReturn();
    EXPECT_EQ(browser_->rows(), QStringList({"Beam A.qtxfixture"}));

    browser_->didSelectRow(0);
    ASSERT_TRUE(alerts.lastAlert());
    EXPECT_EQ(alerts.lastAlert()->title(), "Confirm Open");
    FakeAlertPresenter::tap(alerts.lastAlert(), 0);
    EXPECT_TRUE(opened_.posts.empty());
    browser_->didSelectRow(0);
    FakeAlertPresenter::tap(alerts.lastAlert(), 1);
    ASSERT_EQ(opened_.posts.size(), 1u);
    EXPECT_EQ(*opened_.posts[0].objectAs<QString>(), paths_[0]);

    browser_->searchBar()->setText("");
    EXPECT_EQ(browser_->rows(), QStringList({"Velmora"}));
    browser_->search("nothing");
    EXPECT_EQ(browser_->footer(), "No files found");
}
