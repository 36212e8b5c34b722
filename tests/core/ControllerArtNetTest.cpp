/*
 * Checks both directions of the controller's Art-Net traffic. Going out, a frame handed to the
 * engine's output must arrive unchanged at a UDP socket bound to the Art-Net port. Coming in,
 * levels written into the node's input buffer must end up in cues when a notification or a direct
 * call asks for a recording. Input can be recorded once a node exists, so the second test begins
 * without one to show that nothing happens then.
 */
#include "ArtNetTestPeer.h"
#include "ShowFixtures.h"
#include "artnet/ArtNetPacket.h"
#include "net/NetNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/ArtNetNodeEntry.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

// The controller's Art-Net handlers with a node on loopback, in a network namespace of its own.
using namespace ShowFixtures;

namespace {
using ControllerArtNetTest = ControllerTest;

TEST_F(ControllerArtNetTest, ActivationPutsTheEnginesFramesOnTheNetwork)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    UserDefaults::standard().setBool(SettingsKey::NodeEnabled, true);
    controller->network().activateArtNet();
    ASSERT_TRUE(controller->artNet().artnetMasterNode());
    EXPECT_TRUE(controller->engine().isSenderAvailable());

    DmxFrame frame;
    // The product wraps at 256, so slot 1 holds 3 and slot 86 holds 258 - 256 = 2.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = uint8_t(i * 3);
    controller->engine().output().sendFullFrame(frame, OutputSenders::FrameKind::Frame);
    std::optional<std::vector<uint8_t>> received;
    // The levels start at byte 18 of the packet, so byte 19 is slot 1. Packets with another level
    // there, such as a frame sent earlier, are passed over. If no match comes, the empty optional
    // ends the loop and the assertion below fails.
    while ((received = nextArtDmx(receiver)) && (*received)[19] != 3) {}
    ASSERT_TRUE(received);
    EXPECT_EQ(std::vector<uint8_t>(received->begin() + 18, received->end()),
        std::vector<uint8_t>(frame.begin(), frame.end()));

    EXPECT_EQ(controller->network().stopAndReleaseSenders(), true) << "it was connected";
    EXPECT_FALSE(controller->engine().isSenderAvailable());
}

TEST_F(ControllerArtNetTest, InputHandlersRecordFromTheNodesInput)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::BuildCueSceneFromInput);
    EXPECT_TRUE(show().cueScenes.empty()) << "no node, nothing recorded";

    controller->artNet().createNode(ArtNetNetwork::longNameFormat, DmxFrame{});
    const std::shared_ptr<ARTNETMasterNode> node = controller->artNet().artnetMasterNode();
    ASSERT_TRUE(node && node->isConnected());
    EXPECT_EQ(controller->engine().senders().artNetNode(), node);
    DmxFrame input{};
    input[0] = 200;
    // Fills the input buffer directly, so no packet has to arrive first.
    node->updateOutputData(input.data(), ARTNETMasterNode::kInputBufferIndex, 1);

    center.post(NotificationName::BuildCueSceneFromInput);
    ASSERT_EQ(show().cueScenes.size(), 1u);
    const CuePtr recorded = show().cueScenes[0];
    EXPECT_EQ(recorded->cueType(), QTXOstrellaCue::FromDMXInput);
    EXPECT_EQ(recorded->dmxdata()[0], 200);
    controller->createCueFromInput();
    ASSERT_EQ(show().cueScenes.size(), 2u);
    EXPECT_EQ(show().cueScenes[1]->cueType(), QTXOstrellaCue::FromDMXInput);

    int rebuilds = 0;
    center.addObserver(
        NotificationName::OutputDataDidChange, nullptr, [&](const Notification&) { ++rebuilds; }, this);
    input[0] = 7;
    node->updateOutputData(input.data(), ARTNETMasterNode::kInputBufferIndex, 1);
    center.post(NotificationName::ReRecordInputForCue, {}, nullptr, {{"item", QVariant::fromValue(recorded)}});
    // The observer captures a local by reference, so it has to go before the test returns.
    center.removeObserver(this);
    EXPECT_EQ(recorded->dmxdata()[0], 7);
    EXPECT_EQ(rebuilds, 1);

    center.post(NotificationName::ArtNetPollDidReply, ArtNetNodeEntryList{std::make_shared<ArtNetNodeEntry>()});
    EXPECT_EQ(controller->artNet().artnetNodeList().size(), 1u);
}
} // namespace
