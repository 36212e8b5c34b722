/*
 * Tests the lists of manufacturer and model names offered for a fixture, first on their own and
 * then through the chooser screens. A list merges built-in names, names published from the presets
 * and names the user added, the last two coming from the user defaults. The tests write those
 * defaults directly, rebuild the list and read the user's names back from the same store. The
 * chooser tests add the screen's own rules: when editing is offered, when an alert appears and
 * when the names are read again.
 */
#include "patch/FixtureNameChoices.h"

#include "InstantAnimations.h"
#include "TestHome.h"
#include "patch/ManufacturersViewSubController.h"
#include "patch/ModelsViewSubController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/NavigationController.h"
#include "show/NotificationNames.h"

#include <gtest/gtest.h>

namespace {
using Outcome = FixtureNameChoices::AddOutcome;

class FixtureNameChoicesTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
    }
    // Writes a list straight to the defaults. Nothing is announced, so a list built earlier keeps
    // its old names until it is rebuilt.
    static void store(const char* key, const QStringList& names)
    {
        UserDefaults::standard().setObject(QString::fromLatin1(key), QVariant(names));
    }
    static QStringList stored(const char* key)
    {
        // A value that is not set converts to an empty list, so a removed key and an emptied one
        // look the same here.
        return UserDefaults::standard().objectForKey(QString::fromLatin1(key)).toStringList();
    }
};
} // namespace

TEST_F(FixtureNameChoicesTest, BuiltInNamesShowSortedWithoutRegardToCase)
{
    FixtureNameChoices manufacturers = FixtureNameChoices::manufacturers();
    manufacturers.rebuildFromPublishedNames();
    // ETC tells the two orders apart: by character code its capital T would put it before Elation,
    // but without regard to case it follows Element Labs.
    EXPECT_EQ(manufacturers.sortedItems(),
        QStringList({"American DJ", "Chauvet", "Color Kinetics", "Elation", "Element Labs", "ETC", "Generic",
            "High End Systems", "Pixelrange", "Robe", "Unknown"}));
    FixtureNameChoices models = FixtureNameChoices::models();
    models.rebuildFromPublishedNames();
    EXPECT_EQ(models.sortedItems(), QStringList({"Generic", "Unknown"}));
    EXPECT_FALSE(models.hasUserNames());
}

TEST_F(FixtureNameChoicesTest, EachNameIsListedOnceAndAUserNameOthersSupplyDropsOut)
{
    // Beam is published twice and Generic is also built in, yet each shows once. Wash is both
    // published and the user's, so it counts as published and cannot be removed.
    store("PresetModels", {"Generic", "Beam", "Beam", "Wash"});
    store("UserModels", {"Wash", "Spot"});
    FixtureNameChoices models = FixtureNameChoices::models();
    models.rebuildFromPublishedNames();
    EXPECT_EQ(models.sortedItems(), QStringList({"Beam", "Generic", "Spot", "Unknown", "Wash"}));
    EXPECT_FALSE(models.isUserName("Wash"));
    EXPECT_FALSE(models.remove("Wash"));
    EXPECT_TRUE(models.isUserName("Spot"));

    EXPECT_EQ(models.add("Flood"), Outcome::Added);
    // Adding writes the whole user list back, and the dropped Wash goes with it: Wash, Spot
    // becomes Spot, Flood.
    EXPECT_EQ(stored("UserModels"), QStringList({"Spot", "Flood"}));
}

TEST_F(FixtureNameChoicesTest, AddingAndDeletingUserNames)
{
    FixtureNameChoices manufacturers = FixtureNameChoices::manufacturers();
    manufacturers.rebuildFromPublishedNames();
    // The cases run in order on one list, so the second robe meets the first. Names are compared
    // exactly: Robe clashes with the built-in name, while robe is a new one. The space before
    // Lumen is kept.
    const struct {
        const char* name;
        Outcome outcome;
    } cases[] = {
        {"", Outcome::TooShort},
        {"Robe", Outcome::AlreadyExists},
        {"robe", Outcome::Added},
        {"robe", Outcome::Unchanged},
        {" Lumen", Outcome::Added},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manufacturers.add(QString::fromLatin1(c.name)), c.outcome) << c.name;
    EXPECT_EQ(stored("UserManufacturers"), QStringList({"robe", " Lumen"}));
    EXPECT_EQ(manufacturers.sortedItems().count("robe"), 1);

    EXPECT_FALSE(manufacturers.remove("Robe"));
    EXPECT_TRUE(manufacturers.remove("robe"));
    EXPECT_TRUE(manufacturers.remove(" Lumen"));
    EXPECT_FALSE(manufacturers.hasUserNames());
    EXPECT_TRUE(stored("UserManufacturers").isEmpty());
}

TEST_F(FixtureNameChoicesTest, TheChooserAddsPicksAndDeletesNames)
{
    FakeAlertPresenter alerts;
    // The chooser is pushed over a plain root so that picking a name has a screen to return to.
    auto root = std::make_shared<ViewController>();
    NavigationController stack(root);
    stack.view();
    auto chooser = std::make_shared<ModelsViewSubController>();
    stack.pushViewController(chooser, false);
    chooser->viewDidAppear(false);
    EXPECT_FALSE(chooser->hasEditSegment());

    chooser->segmentAction(FixtureNameChooserViewController::kAddSegment);
    ASSERT_TRUE(chooser->isAdding());
    chooser->textField()->setText("Generic");
    chooser->finishAdd();
    ASSERT_TRUE(alerts.lastAlert());
    EXPECT_EQ(alerts.lastAlert()->title(), "Name already exists");
    // A refused name leaves the field open for another try, so the test has to cancel before it
    // can start adding again.
    EXPECT_TRUE(chooser->isAdding());
    chooser->cancelAdd();
    EXPECT_FALSE(chooser->hasEditSegment()) << "cancelled with no user names";

    chooser->segmentAction(FixtureNameChooserViewController::kAddSegment);
    chooser->textField()->setText("Par 64");
    chooser->textField()->pressReturn();
    EXPECT_FALSE(chooser->isAdding());
    EXPECT_TRUE(chooser->hasEditSegment());
    EXPECT_EQ(chooser->rows(), QStringList({"Generic", "Par 64", "Unknown"}));

    chooser->segmentAction(FixtureNameChooserViewController::kEditSegment);
    ASSERT_TRUE(chooser->isEditing());
    // The rows are Generic, Par 64, Unknown. Row 0 is built in and only raises the alert; row 1 is
    // the user's name and is removed.
    chooser->deleteRow(0);
    EXPECT_EQ(alerts.lastAlert()->message(), "This is not a user-controlled model");
    chooser->deleteRow(1);
    EXPECT_FALSE(chooser->isEditing()) << "the last user name went";
    EXPECT_FALSE(chooser->hasEditSegment());

    // The arguments are section and row. With Par 64 gone, row 1 is Unknown, and picking it pops
    // the chooser.
    chooser->didSelectRow(0, 1);
    EXPECT_EQ(chooser->selectedItem(), "Unknown");
    EXPECT_EQ(stack.viewControllers().size(), 1u);
}

TEST_F(FixtureNameChoicesTest, TheChooserReadsThePublishedNamesAgainOnlyAfterAFixtureChange)
{
    ManufacturersViewSubController chooser;
    chooser.viewDidAppear(false);
    // The first appearance has already read the names, so this one is not seen until a fixture
    // notification has been posted and the screen appears once more.
    store("PresetMfgrs", {"Velmora"});
    chooser.viewDidAppear(false);
    EXPECT_FALSE(chooser.rows().contains("Velmora"));
    NotificationCenter::defaultCenter().post(NotificationName::FixturePresetAdded);
    chooser.viewDidAppear(false);
    EXPECT_TRUE(chooser.rows().contains("Velmora"));
}
