/*
 * Checks how OSC addresses and their arguments become requests for the console. Each table row is
 * encoded to OSC bytes, parsed back into a message and decoded, and the result is compared with
 * the expected request or with none. The rows are grouped into tracks, cues and stacks, and
 * commands, and all run through the same parameterised test. A last test checks which messages
 * count as setting a level, the property that lets a newer value replace a waiting one.
 */
#include "remote/OSCAddressSpace.h"

#include "OSCTestBytes.h"
#include "remote/QTXOSCMessage.h"
#include "show/PlaybackDuration.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
// NaN compares false with every bound, so a plain range check can let it through; the rows below
// expect such messages to be ignored.
const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// Going through the encoded bytes gives the arguments the types that the parser produces. The
// check is an EXPECT because googletest's ASSERT macros cannot be used in a function that returns
// a value.
QTXOSCMessage messageFor(const QString& address, const QVariantList& arguments)
{
    QTXOSCMessage message;
    EXPECT_TRUE(message.parseFrom(OSCTestBytes::message(address, arguments)));
    return message;
}

struct AddressCase {
    const char* address;
    QVariantList arguments;
    std::optional<OSCRequest> request;
};

// googletest finds this by argument lookup, so it has to stay in the namespace of the type.
// Failures then name the address and arguments instead of dumping raw bytes.
void PrintTo(const AddressCase& c, std::ostream* out)
{
    *out << c.address;
    for (const QVariant& argument : c.arguments)
        *out << ' ' << argument.toString().toStdString();
}

class DecodesAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(DecodesAddress, ToItsRequest)
{
    const AddressCase& c = GetParam();
    EXPECT_EQ(OSCAddressSpace::requestFor(messageFor(c.address, c.arguments)), c.request);
}

// An empty optional: the address or its arguments lead to no request.
const std::optional<OSCRequest> ignored;
constexpr auto kStart = OSCColorEnd::start;
constexpr auto kEnd = OSCColorEnd::end;

// Track numbers count from 1 and become indexes from 0, with 0 itself also landing on index 0.
// Levels are held within 0 to 1, so 1.7 gives 1.0, and integers or numeric text serve as well as
// floats. Colour requests fill only the components that came, and a fourth rgba value is dropped.
// An end colour accepts a partial rgba, but a start colour with three values is ignored. One NaN
// voids the whole message. The toggles act on 1 or 2 but not on 0, 0.5 or no argument.
INSTANTIATE_TEST_SUITE_P(Tracks, DecodesAddress,
    ::testing::Values(AddressCase{"/tracks/1/fader", {0.5f}, OSCTrackLevel{0, 0.5f}},
        AddressCase{"/tracks/0/fader", {0.5f}, OSCTrackLevel{0, 0.5f}},
        AddressCase{"/tracks/3/fader", {1.7f}, OSCTrackLevel{2, 1.0f}},
        AddressCase{"/tracks/3/fader", {-0.2f}, OSCTrackLevel{2, 0.0f}},
        AddressCase{"/tracks/3/fader", {1}, OSCTrackLevel{2, 1.0f}},
        AddressCase{"/tracks/3/fader", {"0.25"}, OSCTrackLevel{2, 0.25f}},
        AddressCase{"/tracks/3/fader", {kNan}, ignored}, AddressCase{"/tracks/3/fader", {}, ignored},
        AddressCase{"/tracks/3", {0.5f}, ignored}, AddressCase{"/Tracks/3/fader", {0.5f}, ignored},
        AddressCase{"/tracks/2/scolor/g", {0.25f}, OSCTrackColor{1, kStart, {}, 0.25f, {}}},
        AddressCase{"/tracks/2/ecolor/b", {2.0f}, OSCTrackColor{1, kEnd, {}, {}, 1.0f}},
        AddressCase{"/tracks/2/ecolor/rgba", {0.1f, 0.2f, 0.3f, 0.4f}, OSCTrackColor{1, kEnd, 0.1f, 0.2f, 0.3f}},
        AddressCase{"/tracks/2/ecolor/rgba", {0.1f}, OSCTrackColor{1, kEnd, 0.1f, {}, {}}},
        AddressCase{"/tracks/2/ecolor/rgba", {0.1f, kNan}, ignored},
        AddressCase{"/tracks/2/scolor/rgba", {0.1f, 0.2f, 0.3f}, ignored},
        AddressCase{"/tracks/2/ecolor/a", {0.1f}, ignored}, AddressCase{"/tracks/2/ecolor", {0.1f}, ignored},
        AddressCase{"/tracks/2/xy", {0.5f}, OSCTrackPosition{1, 0.5f, {}}},
        AddressCase{"/tracks/2/xy", {0.5f, 0.25f}, OSCTrackPosition{1, 0.5f, 0.25f}},
        AddressCase{"/tracks/2/xy", {0.5f, kNan}, ignored}, AddressCase{"/tracks/3/bo", {1}, OSCTrackBlackoutToggle{2}},
        AddressCase{"/tracks/3/bo", {0}, ignored}, AddressCase{"/tracks/3/bo", {0.5f}, ignored},
        AddressCase{"/tracks/3/so", {2}, OSCTrackSoloToggle{2}}, AddressCase{"/tracks/3/so", {}, ignored}));

// Numbers that are negative or unreadable fall to index 0, and one too large for an int gives the
// largest int. A go without a fade time leaves it empty, which differs from fadetime without an
// argument, which means 0. Negative fade times become 0, infinity is ignored, and 1e14 is cut to
// the longest playable duration. Stop with a fade time gives the same request as go.
INSTANTIATE_TEST_SUITE_P(CuesAndStacks, DecodesAddress,
    ::testing::Values(AddressCase{"/cues/4", {1}, OSCCueToggle{3}}, AddressCase{"/cues/4", {0}, ignored},
        AddressCase{"/cues/x", {1.0f}, OSCCueToggle{0}},
        AddressCase{"/cues/99999999999", {1}, OSCCueToggle{std::numeric_limits<int>::max()}},
        AddressCase{"/cues/-3", {1}, OSCCueToggle{0}}, AddressCase{"/stacks/2/activate", {}, OSCStackActivation{1}},
        AddressCase{"/stacks/2/playfader", {0.25f}, OSCStackPlayFader{1, 0.25f}},
        AddressCase{"/stacks/2/playfader", {}, OSCStackPlayFader{1, 0.0f}},
        AddressCase{"/stacks/2/playfader", {kNan}, ignored},
        AddressCase{"/stacks/1/cue/3/go", {}, OSCStackGo{0, 2, {}}},
        AddressCase{"/stacks/1/cue/3/go/fadetime", {2.5f}, OSCStackGo{0, 2, 2.5f}},
        AddressCase{"/stacks/1/cue/3/go/fadetime", {}, OSCStackGo{0, 2, 0.0f}},
        AddressCase{"/stacks/1/cue/3/go/fadetime", {-1.0f}, OSCStackGo{0, 2, 0.0f}},
        AddressCase{"/stacks/1/cue/3/go/fadetime", {kInfinity}, ignored},
        AddressCase{"/stacks/1/cue/3/go/fadetime", {1e14f}, OSCStackGo{0, 2, PlaybackDuration::kLongestSeconds}},
        AddressCase{"/stacks/1/cue/3/stop/fadetime", {2}, OSCStackGo{0, 2, 2.0f}},
        AddressCase{"/stacks/1/cue/3/went", {}, ignored}, AddressCase{"/stacks/1/cue/3/go/later", {}, ignored},
        AddressCase{"/stacks/1", {}, ignored}));

// For mode and setplaymode the argument selects the command code. The play modes are not in
// numeric order: 0 to 4 give 4, 7, 8, 5 and 6, so adding an offset would not do. Button commands
// such as play act only on 1, as integer or float; a 2 is ignored here, unlike with a track's
// solo. The master level is held within 0 to 1.
INSTANTIATE_TEST_SUITE_P(Commands, DecodesAddress,
    ::testing::Values(AddressCase{"/command/mode", {0}, OSCCommand{0}},
        AddressCase{"/command/mode", {1}, OSCCommand{1}}, AddressCase{"/command/mode", {2}, ignored},
        AddressCase{"/command/setplaymode", {0}, OSCCommand{4}},
        AddressCase{"/command/setplaymode", {1}, OSCCommand{7}},
        AddressCase{"/command/setplaymode", {2}, OSCCommand{8}},
        AddressCase{"/command/setplaymode", {3}, OSCCommand{5}},
        AddressCase{"/command/setplaymode", {4}, OSCCommand{6}}, AddressCase{"/command/setplaymode", {5}, ignored},
        AddressCase{"/command/play", {1}, OSCCommand{40}}, AddressCase{"/command/play", {1.0f}, OSCCommand{40}},
        AddressCase{"/command/play", {0}, ignored}, AddressCase{"/command/play", {2}, ignored},
        AddressCase{"/command/play", {}, ignored}, AddressCase{"/command/flow", {1}, OSCCommand{2}},
        AddressCase{"/command/gotostart", {1}, OSCCommand{45}},
        AddressCase{"/command/previousstack", {1}, OSCCommand{48}},
        AddressCase{"/command/masterlevel", {1.7f}, OSCMasterLevel{1.0f}},
        AddressCase{"/command/masterlevel", {-0.5f}, OSCMasterLevel{0.0f}},
        AddressCase{"/command/masterlevel", {kNan}, ignored},
        AddressCase{"/command/cuescrub", {0.5f}, OSCCueScrub{0.5f}}, AddressCase{"/command/reboot", {1}, ignored}));

// A newer value may stand for an older one only where it sets one value and nothing else: a
// message that can recall a cue changes what the levels around it edit.
TEST(OSCAddressSpaceTest, OnlyAMessageSettingOneIndependentValueSetsALevel)
{
    // The xy message carries two values but sets one position, so it counts. The cue scrub and the
    // play fader look like plain levels, with one float each, and still must not count.
    const struct {
        const char* address;
        QVariantList arguments;
        bool setsALevel;
    } cases[] = {
        {"/tracks/1/fader", {0.5f}, true},
        {"/tracks/1/scolor/r", {0.5f}, true},
        {"/tracks/1/xy", {0.5f, 0.5f}, true},
        {"/command/masterlevel", {0.5f}, true},
        {"/command/cuescrub", {0.5f}, false},
        {"/stacks/1/playfader", {0.5f}, false},
        {"/cues/1", {1}, false},
        {"/command/mode", {1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OSCAddressSpace::setsALevel(messageFor(c.address, c.arguments)), c.setsALevel) << c.address;
}
} // namespace
