/*
 * Sets connection and output settings and reads back the banner, row counts, selectability and
 * texts that StatusTableModel derives from them, then checks how ArtNetNodeChoice picks a unicast
 * target. Both sides meet in the shared defaults: the tests write switches there, and the node
 * choice keeps its mode and archived node there. The second fixture also records mode-change
 * notifications so that its tests can count them. State builds up inside a test, so the order of
 * the steps matters.
 */
#include "prefs/StatusTableModel.h"

#include "PostRecorder.h"
#include "PrefsFixture.h"
#include "net/ARTNETMasterNode.h"
#include "net/NetNotifications.h"
#include "platform/foundation/KeyedArchiver.h"
#include "show/ArtNetNodeEntry.h"
#include "show/SettingsKeys.h"

namespace {
std::shared_ptr<ArtNetNodeEntry> node(const QString& ip, const QString& shortName)
{
    auto entry = std::make_shared<ArtNetNodeEntry>();
    entry->setIp(ip);
    entry->setShortName(shortName);
    return entry;
}

class StatusTableModelTest : public PrefsFixture {
protected:
    StatusTableModel status;
};

TEST_F(StatusTableModelTest, BannerPriority)
{
    // The rows go from the strongest condition down. A missing connection wins even with
    // everything else on, then both protocols being off wins over the blackout, and the blackout
    // shows when at least one protocol is on but the master output is off. With a connection, one
    // protocol and the output on, the banner is empty.
    const struct {
        bool connected;
        bool artNet;
        bool sacn;
        bool output;
        const char* banner;
    } cases[] = {
        {false, true, true, true, "No Wi-Fi"},
        {false, false, false, false, "No Wi-Fi"},
        {true, false, false, false, "Node Disabled"},
        {true, true, false, false, "Output Blacked Out"},
        {true, false, true, false, "Output Blacked Out"},
        {true, true, false, true, ""},
    };
    // One model serves all the cases, so each case sets all four inputs and nothing carries over
    // from the one before.
    for (const auto& c : cases) {
        status.setIsConnected(c.connected);
        defaults().setBool(SettingsKey::NodeEnabled, c.artNet);
        defaults().setBool(SettingsKey::sACNEnabled, c.sacn);
        defaults().setBool(SettingsKey::MasterOutputEnabled, c.output);
        EXPECT_EQ(status.bannerText(), QString::fromLatin1(c.banner));
    }
}

TEST_F(StatusTableModelTest, RowsFollowTheSwitches)
{
    defaults().setBool(SettingsKey::NodeEnabled, false);
    EXPECT_EQ(status.numberOfRows(StatusTableModel::Network), 1);
    EXPECT_EQ(status.numberOfRows(StatusTableModel::ArtNet), 1);
    EXPECT_EQ(status.numberOfRows(StatusTableModel::Sacn), 1);
    // The section has a single row here, so index 1 lies past its end and must be refused.
    EXPECT_FALSE(status.canSelect(StatusTableModel::ArtNet, 1, {}));
    status.setIsConnected(true);
    defaults().setBool(SettingsKey::NodeEnabled, true);
    defaults().setBool(SettingsKey::sACNEnabled, true);
    EXPECT_EQ(status.numberOfRows(StatusTableModel::Network), 4);
    EXPECT_EQ(status.numberOfRows(StatusTableModel::ArtNet), 5);
    EXPECT_EQ(status.numberOfRows(StatusTableModel::Sacn), 2);
    EXPECT_TRUE(status.canSelect(StatusTableModel::ArtNet, 1, {}));
    EXPECT_FALSE(status.canSelect(StatusTableModel::ArtNet, 0, {}));
    EXPECT_TRUE(status.canSelect(StatusTableModel::Sacn, 1, {}));
    // No universe is set in this test, so "1" is the value in its absence, and the defaults hold
    // it as a string, not as a number.
    EXPECT_EQ(status.sacnUniverseText(), "1");
    EXPECT_EQ(defaults().objectForKey(SettingsKey::sACNOutUniverse), QVariant(QStringLiteral("1")));
}

TEST_F(StatusTableModelTest, TargetNodeFallsBackToTheAddress)
{
    // Three situations look alike but read differently: unicast off gives "Multicast", unicast on
    // with no stored node gives "None", and a stored node that cannot be unarchived falls back to
    // "Multicast".
    EXPECT_EQ(status.targetNodeText(), "Multicast");
    defaults().setBool(SettingsKey::ArtNetOutputMode, true);
    EXPECT_EQ(status.targetNodeText(), "None");
    defaults().setObject(SettingsKey::ArtNetOutputNode, QByteArray("not an archive"));
    EXPECT_EQ(status.targetNodeText(), "Multicast");
    const auto chosen = node(QStringLiteral("10.9.0.2"), QStringLiteral("Dimmer Rack"));
    defaults().setObject(SettingsKey::ArtNetOutputNode, KeyedArchiver::archivedData(chosen));
    status.nodes().setInterfaces(
        ArtNetNodeChoice::Nodes{node(QStringLiteral("10.9.0.2"), QStringLiteral("Dimmer Rack"))});
    EXPECT_EQ(status.targetNodeText(), "Dimmer Rack");
    status.nodes().setInterfaces(ArtNetNodeChoice::Nodes{});
    EXPECT_EQ(status.targetNodeText(), "10.9.0.2");
}

TEST_F(StatusTableModelTest, MIDIInterfaceText)
{
    using MIDI = StatusTableModel::MIDIState;
    // The flag beside each name decides whether it counts: one flagged name is shown, two become
    // "Multiple", none gives "None". Selectability is a separate matter: "None" can still be
    // selected when there is an unflagged name in the list.
    const struct {
        MIDI midi;
        const char* text;
        bool selectable;
    } cases[] = {
        {MIDI{{}, false}, "None", false},
        {MIDI{{}, true}, "Line 6 MIDI Mobilizer", true},
        {MIDI{{{"Keys", false}}, false}, "None", true},
        {MIDI{{{"Keys", true}, {"Pads", false}}, false}, "Keys", true},
        {MIDI{{{"Keys", true}, {"Pads", true}}, false}, "Multiple", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusTableModel::midiInterfaceText(c.midi), QString::fromLatin1(c.text));
        EXPECT_EQ(status.canSelect(StatusTableModel::Midi, 0, c.midi), c.selectable) << c.text;
    }
}

// The recorder exists before a test body starts, so the counts cover what the body does from its
// first line.
class ArtNetNodeChoiceTest : public PrefsFixture {
protected:
    ArtNetNodeChoice choice;
    PostRecorder posts{NotificationName::ArtNetOutputModeDidChange};
};

TEST_F(ArtNetNodeChoiceTest, FirstUseMulticastsAndSearches)
{
    EXPECT_EQ(choice.numberOfRows(0), 1);
    EXPECT_EQ(choice.footer(0), "Now multicasting to all nodes");
    EXPECT_EQ(choice.numberOfRows(1), 0);
    EXPECT_EQ(choice.footer(1), "Searching...");
}

TEST_F(ArtNetNodeChoiceTest, PickingANodeTurnsUnicastOn)
{
    // Picking is by zero-based index, so 1 is Rack B. One pick stores both the mode and the node,
    // and announces the change once.
    choice.setInterfaces(ArtNetNodeChoice::Nodes{node("10.9.0.2", "Rack A"), node("10.9.0.3", "Rack B")});
    choice.pick(1);
    EXPECT_EQ(defaults().objectForKey(SettingsKey::ArtNetOutputMode), QVariant(1));
    ASSERT_NE(ArtNetNodeChoice::storedOutputNode(), nullptr);
    EXPECT_EQ(ArtNetNodeChoice::storedOutputNode()->shortName(), "Rack B");
    EXPECT_EQ(choice.footer(0), "Now unicasting to Rack B");
    EXPECT_EQ(choice.numberOfRows(0), 2);
    EXPECT_EQ(posts.posts.size(), 1u);

    choice.setInterfaces(ArtNetNodeChoice::Nodes{});
    EXPECT_EQ(choice.footer(0), "Now unicasting to 10.9.0.3");
    // Switching unicast off must not forget the node, or the address field would be empty after
    // switching it on again. These two changes raise the count from 1 to 3, and the repeated call
    // below adds nothing.
    choice.enableUnicast(false);
    choice.enableUnicast(true);
    EXPECT_EQ(choice.addressFieldText(), "10.9.0.3");
    EXPECT_EQ(posts.posts.size(), 3u);
    choice.enableUnicast(true);
    EXPECT_EQ(posts.posts.size(), 3u) << "no change, no announcement";
}

TEST_F(ArtNetNodeChoiceTest, TypedAddresses)
{
    choice.setInterfaces(ArtNetNodeChoice::Nodes{node("10.9.0.2", "Rack A")});
    EXPECT_TRUE(choice.typeAddress("10.9.0.2"));
    EXPECT_EQ(choice.footer(0), "Now unicasting to Rack A");
    EXPECT_TRUE(choice.typeAddress("10.9.0.7"));
    EXPECT_EQ(choice.footer(0), "Now unicasting to 10.9.0.7");
    EXPECT_FALSE(choice.typeAddress("10.9.0.256"));
    EXPECT_EQ(choice.addressFieldText(), "10.9.0.7");
    EXPECT_EQ(posts.posts.size(), 3u);
}
} // namespace
