/*
 * Tests the path of DMX input from the node's input buffer to the owner's frame and channels, on
 * to the monitor, and into recorded cues. FakeOwner supplies the storage that DMXInput works on,
 * and FakeMonitor counts what it is asked to draw. Some tests write the node's buffer directly
 * through receive and then call the input themselves; others send real Art-Net packets over
 * loopback and run the event loop until the levels show up. A node has to be created before
 * anything can be received or recorded.
 */
#include "net/DMXInput.h"

#include "ArtNetTestPeer.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/UserDefaults.h"
#include "screens/DoNothingScreens.h"
#include "show/QTXOstrellaCue.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

// Runs in a network namespace of its own: the node binds the Art-Net port on loopback.
namespace {
using Bytes = std::vector<uint8_t>;

// The controller's side: its node slot, input fields and cue list.
struct FakeOwner {
    std::shared_ptr<ARTNETMasterNode> node;
    DmxFrame dmxInputData{};
    std::shared_ptr<DMXChannelList> inputChannels = KVDMXChannel::universe();
    std::vector<std::shared_ptr<QTXOstrellaCue>> added;
    // The second function holds this object's address, so a FakeOwner must stay where it was built
    // and not be copied or moved.
    DMXInputCues cues{[] { return QStringLiteral("Cue 4"); },
        [this](const std::shared_ptr<QTXOstrellaCue>& cue) { added.push_back(cue); }};
};

// Stands in for the input screen: detailShown chooses which view counts as visible, and the
// counters tell a grid redraw from a detail update.
class FakeMonitor : public NoDMXInputMonitor {
public:
    void setUniverseChannels(const std::shared_ptr<DMXChannelList>& channels) override { universe = channels; }
    bool channelViewLoaded() const override { return detailShown; }
    void setGridContent(const std::shared_ptr<DMXChannelList>&) override { ++gridRedraws; }
    void updateChannelDetail() override { ++detailUpdates; }

    bool detailShown = false;
    std::shared_ptr<DMXChannelList> universe;
    int gridRedraws = 0;
    int detailUpdates = 0;
};

class DMXInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::resetStandardForTesting();
        UserDefaults::standard().setBool(SettingsKey::NodeInputEnabled, true);
        // The tests rely on this starting address: packets go to universe 1, and setting input
        // port 1 again counts as no move.
        UserDefaults::standard().setInteger(SettingsKey::ArtNetInPortAddress, 1);
    }
    void createNode()
    {
        const Bytes frame(512, 0);
        owner.node = std::make_shared<ARTNETMasterNode>("Ostrella", "Ostrella Console", "2.0.0.1", frame.data());
        // The delegate link lets the node report to the input by itself, as the tests with real
        // packets and with moved universes need.
        owner.node->setDelegate(&input);
        ASSERT_TRUE(owner.node->isConnected());
    }
    // Puts a universe into the node's input buffer as the read thread would.
    void receive(const Bytes& universe)
    {
        owner.node->updateOutputData(universe.data(), ARTNETMasterNode::kInputBufferIndex, int(universe.size()));
    }

    // The input is built while the node slot is still empty and yet finds the node that createNode
    // puts there later, so it works on the owner's slot itself. The owner must therefore be
    // declared first and outlive it.
    FakeOwner owner;
    DMXInput input{owner.node, owner.dmxInputData, owner.inputChannels, owner.cues};
};

TEST_F(DMXInputTest, RecordingWithNothingReceivedMakesAnInputCueOfZeros)
{
    input.buildCueSceneForRecordedInput();
    EXPECT_TRUE(owner.added.empty()) << "no node, no cue";

    createNode();
    // A node without any packet still counts as a source: its cue is made, with every level zero.
    // Without a name argument the name comes from the owner's first function.
    input.buildCueSceneForRecordedInput();
    input.buildCueSceneForRecordedInput(QStringLiteral("Look"));

    ASSERT_EQ(owner.added.size(), 2u);
    EXPECT_EQ(owner.added[0]->name(), QStringLiteral("Cue 4"));
    EXPECT_EQ(owner.added[1]->name(), QStringLiteral("Look"));
    for (const auto& cue : owner.added) {
        EXPECT_EQ(cue->cueType(), QTXOstrellaCue::FromDMXInput);
        EXPECT_EQ(cue->dmxdata(), DmxFrame{});
    }
}

TEST_F(DMXInputTest, ReRecordingReplacesOnlyTheFrame)
{
    createNode();
    const Bytes universe(512, 0x42);
    // Recording follows straight after this, with no displayInputInfo in between: it does not
    // depend on the levels having been shown.
    receive(universe);
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(QStringLiteral("Warm"));
    cue->setCueType(QTXOstrellaCue::FromTracks);

    // A notification without an "item" entry names no cue, so nothing is recorded and the result
    // is false.
    EXPECT_FALSE(input.reRecordInputForCue(Notification{"ReRecordInputForCue", {}, nullptr, {}}));
    EXPECT_TRUE(input.reRecordInputForCue(
        Notification{"ReRecordInputForCue", {}, nullptr, {{"item", QVariant::fromValue(cue)}}}));

    const DmxFrame recorded = cue->dmxdata();
    EXPECT_EQ(Bytes(recorded.begin(), recorded.end()), universe);
    EXPECT_EQ(cue->name(), QStringLiteral("Warm"));
    EXPECT_EQ(cue->cueType(), QTXOstrellaCue::FromTracks);
}

TEST_F(DMXInputTest, InputIsShownOnTheGridOrTheChannelDetail)
{
    FakeMonitor monitor;
    // Setting a monitor does not hand it the channels; that happens in displayInputInfo, and then
    // only with a node present.
    input.setMonitor(&monitor);
    input.displayInputInfo();
    input.updateInputData();
    EXPECT_EQ(monitor.universe, nullptr) << "nothing without a node";

    createNode();
    Bytes universe(512, 0);
    // Different values in the first and last channel would show a shifted or shortened copy.
    universe[0] = 255;
    universe[511] = 17;
    receive(universe);
    input.displayInputInfo();
    EXPECT_EQ(monitor.universe, owner.inputChannels);
    EXPECT_EQ((*owner.inputChannels)[0]->value(), 255);
    EXPECT_EQ((*owner.inputChannels)[511]->value(), 17);
    EXPECT_EQ(owner.dmxInputData[511], 17);
    EXPECT_EQ(monitor.gridRedraws, 1);
    // The two calls share the work: displayInputInfo redraws the grid while the detail is hidden,
    // updateInputData refreshes the detail while it is shown. Each does nothing for the other
    // view.
    input.updateInputData();
    EXPECT_EQ(monitor.detailUpdates, 0);

    monitor.detailShown = true;
    input.displayInputInfo();
    input.updateInputData();
    EXPECT_EQ(monitor.gridRedraws, 1) << "the grid waits while the detail is shown";
    EXPECT_EQ(monitor.detailUpdates, 1);
}

TEST_F(DMXInputTest, ArtDmxArrivingOnTheInputIsRecorded)
{
    createNode();
    // Port 0 lets the system choose a free port, and the second loopback address keeps the peer
    // apart from the node.
    UdpTestSocket peer("127.0.0.2", 0);
    Bytes universe(512);
    // The pattern repeats after 251 and not after 256, so a copy that is off by 256 shows: channel
    // 256 holds 5, not 0.
    for (size_t i = 0; i < universe.size(); ++i)
        universe[i] = uint8_t(i % 251);

    // A source repeats its universe; the node samples it when it is due.
    QElapsedTimer waited;
    waited.start();
    // Channel 250 starts at 0 and is 250 in the pattern, so it marks the arrival. If it never
    // comes, the loop ends after kPatienceMs and the comparison below fails.
    while (owner.dmxInputData[250] != 250 && waited.elapsed() < kPatienceMs) {
        ASSERT_TRUE(peer.sendTo(artDmxPacket(1, universe), "127.0.0.1", ArtNet::kUdpPort));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(Bytes(owner.dmxInputData.begin(), owner.dmxInputData.end()), universe);

    input.buildCueSceneForRecordedInput();
    ASSERT_EQ(owner.added.size(), 1u);
    const DmxFrame recorded = owner.added[0]->dmxdata();
    EXPECT_EQ(Bytes(recorded.begin(), recorded.end()), universe);
}

// Moving the input to another universe, by its port address or by the subnet, forgets what
// the old universe sent; setting the universe it already listens on keeps it.
TEST_F(DMXInputTest, InputMovedToAnotherUniverseHoldsNothingOfTheOldOne)
{
    struct Case {
        const char* name;
        void (*move)(ARTNETMasterNode&);
        bool forgets;
    };
    const Case cases[] = {
        {"another input port", [](ARTNETMasterNode& node) { node.setInPort(2); }, true},
        {"another subnet", [](ARTNETMasterNode& node) { node.setSubnet(3); }, true},
        {"the same input port", [](ARTNETMasterNode& node) { node.setInPort(1); }, false},
        {"the same subnet", [](ARTNETMasterNode& node) { node.setSubnet(0); }, false},
    };
    const Bytes oldUniverse(512, 0x42);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node starts again at input port 1 and subnet 0, so the move of one case does not
        // reach into the next.
        createNode();
        FakeMonitor monitor;
        input.setMonitor(&monitor);
        receive(oldUniverse);
        // This fills the owner's frame and accounts for the first grid redraw. A second one can
        // only come from the move itself, since the test does not call the input again before
        // counting.
        input.displayInputInfo();

        c.move(*owner.node);

        const Bytes shown(owner.dmxInputData.begin(), owner.dmxInputData.end());
        EXPECT_EQ(shown, c.forgets ? Bytes(512, 0) : oldUniverse);
        EXPECT_EQ((*owner.inputChannels)[0]->value(), shown[0]);
        EXPECT_EQ(monitor.gridRedraws, c.forgets ? 2 : 1) << "the monitor shows it at once";
        // Checks that the node's own buffer agrees with what is shown: an old level left there
        // would turn up in the new cue.
        input.buildCueSceneForRecordedInput();
        const DmxFrame recorded = owner.added.back()->dmxdata();
        EXPECT_EQ(Bytes(recorded.begin(), recorded.end()), shown);
        // The monitor ends with this turn of the loop while the input lives on, so the input must
        // let go of it first.
        input.setMonitor(nullptr);
    }
}

// A shorter universe on the new input address leaves the rest of the input at zero, not at
// the old universe's levels.
TEST_F(DMXInputTest, AShortUniverseOnTheNewInputAddressIsAllThatIsShown)
{
    createNode();
    UdpTestSocket peer("127.0.0.2", 0);
    // Repeats the packet until its first level is shown. That level must differ from the one
    // already there, or the loop would end before anything was sent.
    const auto sendUntilShown = [&](uint8_t subUni, const Bytes& data) {
        QElapsedTimer waited;
        waited.start();
        while (owner.dmxInputData[0] != data[0] && waited.elapsed() < kPatienceMs) {
            ASSERT_TRUE(peer.sendTo(artDmxPacket(subUni, data), "127.0.0.1", ArtNet::kUdpPort));
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    };
    sendUntilShown(1, Bytes(512, 0x42));
    // Without old levels in the last channel, the zeros expected there at the end would prove
    // nothing.
    ASSERT_EQ(owner.dmxInputData[511], 0x42);

    owner.node->setInPort(2);
    sendUntilShown(2, Bytes(24, 0x11));

    Bytes expected(512, 0);
    std::fill_n(expected.begin(), 24, 0x11);
    EXPECT_EQ(Bytes(owner.dmxInputData.begin(), owner.dmxInputData.end()), expected);
}
} // namespace
