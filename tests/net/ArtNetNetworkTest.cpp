/*
 * Checks how the network object creates, names, publishes and drops its Art-Net node. The settings
 * decide whether activateArtNet makes or removes the node and which name it carries. While it
 * exists, the same node is held by the network and by the senders, and the network's input is its
 * delegate.
 */
#include "net/ArtNetNetwork.h"

#include "engine/OutputSenders.h"
#include "platform/foundation/UserDefaults.h"
#include "show/SettingsKeys.h"

#include <gtest/gtest.h>

// Runs in a network namespace of its own: nodes bind the Art-Net port on loopback.
namespace {
class ArtNetNetworkTest : public ::testing::Test {
protected:
    // The members are built before SetUp runs, so the network already exists when the settings are
    // reset; each test stores its own values after that.
    void SetUp() override { UserDefaults::resetStandardForTesting(); }

    // The network is built from the three members above it, so they must stay declared before it;
    // they are then also destroyed after it.
    OutputSenders senders;
    DmxFrame dmxInputData{};
    std::shared_ptr<DMXChannelList> inputChannels = KVDMXChannel::universe();
    ArtNetNetwork network{senders, QStringLiteral("2.1"), dmxInputData, inputChannels,
        {[] { return QStringLiteral("Cue 1"); }, [](const auto&) {}}};
    DmxFrame outputFrame{};
};

TEST_F(ArtNetNetworkTest, ActivationFollowsTheSettingAndFeedsTheSendStep)
{
    UserDefaults& settings = UserDefaults::standard();
    settings.setBool(SettingsKey::NodeEnabled, true);
    network.activateArtNet(outputFrame);
    // This extra reference keeps the node alive after the network and the senders let go, so its
    // connection state can still be checked at the end.
    const std::shared_ptr<ARTNETMasterNode> node = network.artnetMasterNode();
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->isConnected());
    EXPECT_EQ(senders.artNetNode(), node);
    EXPECT_EQ(node->delgate(), &network.input());
    EXPECT_EQ(node->shortName(), QStringLiteral("Ostrella"));
    EXPECT_EQ(node->longName(), QStringLiteral("Quintaro - Ostrella iPad 2.1"));
    EXPECT_EQ(settings.stringForKey(SettingsKey::ArtNetNodeName), QStringLiteral("Ostrella")) << "stored when missing";

    network.activateArtNet(outputFrame);
    EXPECT_EQ(network.artnetMasterNode(), node) << "an existing node stays";

    settings.setBool(SettingsKey::NodeEnabled, false);
    network.activateArtNet(outputFrame);
    EXPECT_FALSE(network.artnetMasterNode());
    EXPECT_FALSE(senders.artNetNode());
    EXPECT_FALSE(node->isConnected()) << "stopped before it was let go";
}

TEST_F(ArtNetNetworkTest, ANewNodeTakesTheNameFromTheSettings)
{
    // NodeEnabled is not set here: createNode makes a node without it, and that setting matters to
    // activateArtNet.
    UserDefaults::standard().setString(SettingsKey::ArtNetNodeName, QStringLiteral("FOH"));
    network.createNode(ArtNetNetwork::longNameFormat, outputFrame);
    ASSERT_TRUE(network.artnetMasterNode());
    EXPECT_EQ(network.artnetMasterNode()->shortName(), QStringLiteral("FOH"));
    EXPECT_EQ(network.artnetMasterNode()->longName(), QStringLiteral("Quintaro - Ostrella 2.1"));
    EXPECT_TRUE(network.releaseNode());
    // The return value tells whether there was a node to release, so a second call is harmless and
    // gives false.
    EXPECT_FALSE(network.releaseNode());
}
} // namespace
