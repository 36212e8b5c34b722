/*
 * Drives PrefsValuePicker as a table would, by section and row, and checks it against the settings
 * store. Each test sets a type, writes settings directly or through choose and setSwitchValue,
 * then reads rows, stored values and recorded notifications back. The picker and the store are the
 * shared state: check marks and section counts have to follow the store even when it changes
 * behind the picker. A PostRecorder is created just before the step it watches.
 */
#include "prefs/PrefsValuePicker.h"

#include "PostRecorder.h"
#include "PrefsFixture.h"
#include "prefs/PrefsNames.h"
#include "remote/MIDISettingsKeys.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

namespace {
class PrefsValuePickerTest : public PrefsFixture {
protected:
    // Asks the picker for every row again on each call, so the result reflects the settings at
    // that moment. An empty result means the stored value matches no row.
    std::vector<int> checkedRows(int section) const
    {
        std::vector<int> rows;
        for (int row = 0; row < picker.numberOfRows(section); ++row) {
            if (picker.row(section, row).checked)
                rows.push_back(row);
        }
        return rows;
    }

    PrefsValuePicker picker;
};

TEST_F(PrefsValuePickerTest, FrameRateListStoresTheText)
{
    picker.setType(PrefsValuePicker::FrameRate);
    EXPECT_EQ(
        PrefsValuePicker::values(PrefsValuePicker::FrameRate), QStringList({"44", "30", "25", "24", "15", "12", "10"}));
    // Row 1 is "30", the rate in force before anything is chosen.
    EXPECT_EQ(checkedRows(0), std::vector<int>{1});
    PostRecorder posts(NotificationName::FPSDidChange);
    // Row 4 of the list above is "15", which is stored as text, not as a number.
    picker.choose(0, 4);
    EXPECT_EQ(defaults().objectForKey(SettingsKey::FPSPref), QVariant(QStringLiteral("15")));
    EXPECT_EQ(posts.posts.size(), 1u);
    // 60 is not in the list, so no row may be checked.
    defaults().setInteger(SettingsKey::FPSPref, 60);
    EXPECT_TRUE(checkedRows(0).empty());
    defaults().removeObjectForKey(SettingsKey::FPSPref);
    // With the stored rate removed, preparing to appear has to bring back "30" as text.
    picker.prepareToAppear();
    EXPECT_EQ(defaults().objectForKey(SettingsKey::FPSPref), QVariant(QStringLiteral("30")));
}

TEST_F(PrefsValuePickerTest, ListenChannelAndDeviceID)
{
    picker.setType(PrefsValuePicker::ListenChannel);
    ASSERT_EQ(picker.numberOfRows(0), 17);
    PostRecorder channelPosts(PrefsName::MIDIListenChannelDidChange);
    // Row 16, the last of the 17, stores "0". The rows before it are offset by one, so channel
    // "16" is checked at row 15.
    picker.choose(0, 16);
    EXPECT_EQ(defaults().objectForKey(MIDISettingsKey::MListenChannel), QVariant(QStringLiteral("0")));
    EXPECT_EQ(checkedRows(0), std::vector<int>{16});
    defaults().setString(MIDISettingsKey::MListenChannel, QStringLiteral("16"));
    EXPECT_EQ(checkedRows(0), std::vector<int>{15});
    // Still one post: writing the setting directly does not count as a choice.
    EXPECT_EQ(channelPosts.posts.size(), 1u);

    picker.setType(PrefsValuePicker::DeviceID);
    ASSERT_EQ(picker.numberOfRows(0), 128);
    EXPECT_EQ(picker.row(0, 127).text, "127");
    // The rows run from 0 to 127, so 200 has no row to check.
    defaults().setInteger(MIDISettingsKey::MSCDeviceID, 200);
    EXPECT_TRUE(checkedRows(0).empty());
}

TEST_F(PrefsValuePickerTest, UniverseInUseByTheOtherDirection)
{
    picker.setType(PrefsValuePicker::OutputUniverse);
    // The input has to be enabled for its universe to block the output's choice.
    defaults().setBool(SettingsKey::NodeInputEnabled, true);
    defaults().setInteger(SettingsKey::ArtNetInPortAddress, 1);
    ASSERT_EQ(picker.numberOfSections(), 2);
    EXPECT_EQ(picker.row(1, 1).text, "1 - in use by input");
    EXPECT_TRUE(picker.row(1, 1).inUse);
    EXPECT_FALSE(picker.canSelect(1, 1));
    EXPECT_FALSE(picker.canSelect(0, 0));
    // Choosing a blocked row must change nothing, so the output stays on universe 0.
    picker.choose(1, 1);
    EXPECT_EQ(defaults().integerForKey(SettingsKey::ArtNetPortAddress), 0);
}

TEST_F(PrefsValuePickerTest, ChoiceMovesADisabledOtherDirection)
{
    picker.setType(PrefsValuePicker::OutputUniverse);
    defaults().setBool(SettingsKey::NodeInputEnabled, false);
    // A disabled input gives way when the output takes its universe: it moves one down, from 5 to
    // 4, or up to 1 when it is on 0. With the input on 3 and 7 chosen there is no clash, and it
    // stays.
    const struct {
        int input;
        int chosen;
        int movedInput;
    } cases[] = {{0, 0, 1}, {5, 5, 4}, {3, 7, 3}};
    PostRecorder outputPosts(NotificationName::ArtNetPortAddressDidChange);
    PostRecorder inputPosts(NotificationName::ArtNetInPortAddressDidChange);
    for (const auto& c : cases) {
        defaults().setInteger(SettingsKey::ArtNetInPortAddress, c.input);
        picker.choose(1, c.chosen);
        EXPECT_EQ(defaults().objectForKey(SettingsKey::ArtNetPortAddress), QVariant(QString::number(c.chosen)));
        EXPECT_EQ(defaults().integerForKey(SettingsKey::ArtNetInPortAddress), c.movedInput);
    }
    EXPECT_EQ(outputPosts.posts.size(), 3u);
    // The input's universe moves without a notification of its own; only the three choices post,
    // once each.
    EXPECT_TRUE(inputPosts.posts.empty());
}

TEST_F(PrefsValuePickerTest, DirectionSwitchShowsTheUniverses)
{
    picker.setType(PrefsValuePicker::OutputUniverse);
    // With the direction off, only the switch section is left; turning it on adds the section of
    // 16 universes.
    defaults().setBool(SettingsKey::NodeOutputEnabled, false);
    EXPECT_EQ(picker.numberOfSections(), 1);
    EXPECT_TRUE(picker.isSwitchRow(0));
    PostRecorder posts(NotificationName::MasterNodeOutputEnabledDidChange);
    picker.setSwitchValue(true);
    EXPECT_TRUE(defaults().boolForKey(SettingsKey::NodeOutputEnabled));
    EXPECT_EQ(posts.posts.size(), 1u);
    EXPECT_EQ(picker.numberOfSections(), 2);
    EXPECT_EQ(picker.numberOfRows(1), 16);
    EXPECT_EQ(picker.headerTitle(1), "Choose Universe");
}

TEST_F(PrefsValuePickerTest, NoneTypeHasOneEmptyRow)
{
    // No setType call here: the picker is tested in the type it is constructed with.
    EXPECT_EQ(picker.numberOfRows(0), 1);
    EXPECT_EQ(picker.row(0, 0).text, QString());
    EXPECT_FALSE(picker.canSelect(0, 0));
}
} // namespace
