/*
 * Checks which DMX bytes a track's levels, colours and positions turn into. A test makes a track
 * with typed channels, sets values on it and compares bytes of the frame that build() gets from
 * the converter. The converter works from the fixture's OutputState and OutputSettings, prepared
 * so that an unforced build writes. It also writes back, the channel count into the state and
 * repaired bounds into the track, so some tests look there instead of at the frame. A frame index
 * is the channel number minus one.
 */
#include "engine/TrackDMXConverter.h"

#include "engine/OutputState.h"
#include "show/KVDMXChannel.h"
#include "show/QTXOstrellaOutTrack.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
class TrackDMXConverterTest : public ::testing::Test {
protected:
    TrackDMXConverterTest()
    {
        // An unforced build writes bytes only while this flag is set. It is set once and tests
        // build many frames after it, so a converter that cleared it would leave their later
        // frames blank.
        state.outputChanged = true;
        settings.sendFullUniverse = false;
    }

    // A track of the fixture type whose channels have these types ({channel, type}).
    static std::shared_ptr<QTXOstrellaOutTrack> track(int fixtureType, std::vector<std::pair<int, int>> types)
    {
        // Channels are numbered from 1 and the list is indexed from 0, hence channel - 1 below.
        // The types go in first because both bounds are derived from the list; derived earlier,
        // they would not take in the new types.
        auto made = std::make_shared<QTXOstrellaOutTrack>();
        made->setFixtureType(fixtureType);
        for (const auto& [channel, type] : types)
            (*made->channels())[channel - 1]->setType(type);
        made->setChannelEnd(QTXOstrellaOutTrack::derivedChannelEnd(made->channels().get()));
        made->setChannelStart(QTXOstrellaOutTrack::derivedChannelStart(made->channels().get()));
        return made;
    }
    // Converts into a new frame on each call, so no byte is left over from an earlier build. The
    // fill is what an unwritten channel still shows afterwards; a fill other than 0 tells an
    // untouched byte from a written 0.
    DmxFrame build(QTXOstrellaOutTrack& built, bool forceBuild = false, uint8_t fill = 0)
    {
        DmxFrame frame;
        frame.fill(fill);
        converter.buildDMXData(frame, built, forceBuild);
        return frame;
    }

    OutputState state;
    OutputSettings settings;
    // Constructed from the two members above, so it must stay declared after them. Tests change
    // both later and expect the next build to follow.
    TrackDMXConverter converter{state, settings};
};

TEST_F(TrackDMXConverterTest, LevelChannelsTakeThePowerAndReversePowerRunsAgainstTheRange)
{
    auto dimmer = track(QTXOstrellaOutTrack::Intensity, {{10, KVDMXChannel::Power}, {11, KVDMXChannel::ReversePower}});
    dimmer->setPower(200.0f);
    EXPECT_EQ(build(*dimmer)[9], 200);

    struct Case {
        float lo;
        float hi;
        float power;
        int expected;
    };
    // On a rising range the expected byte is the upper end less the power: 255 - 55 = 200 and 200
    // - 10 = 190. The falling range 200..10 gives 200 at power 10. A range with equal ends has
    // nothing to reverse, so 77 goes out as it is.
    for (const Case& c :
        {Case{0, 255, 55, 200}, Case{10, 200, 10, 190}, Case{200, 10, 10, 200}, Case{50, 50, 77, 77}}) {
        dimmer->setRangeLo(c.lo);
        dimmer->setRangeHi(c.hi);
        dimmer->setPower(c.power);
        EXPECT_EQ(build(*dimmer)[10], c.expected) << c.lo << ".." << c.hi << " at " << c.power;
    }
}

// A level can lie outside its range (a cue recorded before the range was narrowed, a fixture
// file's range loaded under a track at full): the reversed channel stops at none or full.
TEST_F(TrackDMXConverterTest, AReversedLevelOutsideItsRangeStopsAtNoneOrFull)
{
    auto dimmer = track(QTXOstrellaOutTrack::Intensity, {{1, KVDMXChannel::ReversePower}});
    struct Case {
        float lo;
        float hi;
        float power;
        int expected;
    };
    // For 10..200 at power 255 the reversal gives 200 - 255 = -55, which must go out as 0 and not
    // wrap round to 201. In the last row the power lies on the other side, below 250..255, and
    // must give 255.
    for (const Case& c : {Case{10, 200, 255, 0}, Case{200, 10, 255, 0}, Case{255, 250, 0, 255}}) {
        dimmer->setRangeLo(c.lo);
        dimmer->setRangeHi(c.hi);
        dimmer->setPower(c.power);
        EXPECT_EQ(build(*dimmer)[0], c.expected) << c.lo << ".." << c.hi << " at " << c.power;
    }
}

TEST_F(TrackDMXConverterTest, ColourChangerBlendsByLevelInRGBOrCMY)
{
    auto rgb = track(QTXOstrellaOutTrack::ColorChanger,
        {{1, KVDMXChannel::Red}, {2, KVDMXChannel::Green}, {3, KVDMXChannel::Blue}, {4, KVDMXChannel::Alpha},
            {5, KVDMXChannel::Power}, {6, KVDMXChannel::Cyan}});
    auto cmy = track(QTXOstrellaOutTrack::ColorChanger,
        {{1, KVDMXChannel::Cyan}, {2, KVDMXChannel::Magenta}, {3, KVDMXChannel::Yellow}, {4, KVDMXChannel::Alpha},
            {5, KVDMXChannel::Red}});
    cmy->setColorModeType(1);

    struct Case {
        QTXOstrellaOutTrack* track;
        float power;
        std::array<int, 6> bytes;
    };
    // The fill of 7 shows which channels a colour mode leaves alone: Power and Cyan on the RGB
    // track, Red and the untyped channel 6 on the CMY track. Power 102 is 102 / 255 = 0.4 of the
    // way to the end colour, here white, so red, green and blue are 102. CMY sends the complement,
    // 0 at full and 255 at none, while Alpha stays at 255 at either level.
    for (const Case& c : {Case{rgb.get(), 255, {255, 255, 255, 255, 7, 7}}, Case{rgb.get(), 0, {0, 0, 0, 255, 7, 7}},
             Case{rgb.get(), 102, {102, 102, 102, 255, 7, 7}}, Case{cmy.get(), 255, {0, 0, 0, 255, 7, 7}},
             Case{cmy.get(), 0, {255, 255, 255, 255, 7, 7}}}) {
        c.track->setPower(c.power);
        const DmxFrame frame = build(*c.track, false, 7);
        EXPECT_EQ((std::array<int, 6>{frame[0], frame[1], frame[2], frame[3], frame[4], frame[5]}), c.bytes)
            << "mode " << c.track->colorModeType().value_or(0) << " at " << c.power;
    }
}

// A colour from a file may lie outside 0..1: it goes out as full or none, never wrapped round.
TEST_F(TrackDMXConverterTest, ColourOutsideTheUnitRangeIsBounded)
{
    auto colour = track(QTXOstrellaOutTrack::ColorChanger,
        {{1, KVDMXChannel::Red}, {2, KVDMXChannel::Green}, {3, KVDMXChannel::Blue}, {4, KVDMXChannel::Cyan},
            {5, KVDMXChannel::Magenta}, {6, KVDMXChannel::Yellow}});
    colour->setPower(255.0f);
    colour->setEndColor(Color{1.5f, -0.1f, 1.01f, 1.0f});
    struct Case {
        int mode;
        std::array<int, 6> bytes;
    };
    // In mode 0 the red of 1.5 comes to 382, which would wrap to 126 in a byte; it has to be 255.
    // In mode 1 the complements are -0.5, 1.1 and -0.01, which give 0, 255 and 0. The channels of
    // the other mode keep the zero fill.
    for (const Case& c : {Case{0, {255, 0, 255, 0, 0, 0}}, Case{1, {0, 0, 0, 0, 255, 0}}}) {
        colour->setColorModeType(c.mode);
        const DmxFrame frame = build(*colour);
        EXPECT_EQ((std::array<int, 6>{frame[0], frame[1], frame[2], frame[3], frame[4], frame[5]}), c.bytes)
            << "mode " << c.mode;
    }
}

TEST_F(TrackDMXConverterTest, EightBitPositionRoundsHalvesToEven)
{
    auto mover = track(QTXOstrellaOutTrack::XY8Bit, {{1, KVDMXChannel::X}, {2, KVDMXChannel::Y}});
    mover->setXroughPower(50.0f);
    mover->setYroughPower(100.0f);
    // 50 percent of 255 is 127.5, halfway between two bytes, and goes to the even 128; cutting off
    // the fraction would give 127.
    const DmxFrame frame = build(*mover);
    EXPECT_EQ(frame[0], 128);
    EXPECT_EQ(frame[1], 255);
}

TEST_F(TrackDMXConverterTest, SixteenBitPositionGrowsWithThePercentageAndIsRecordedAsSent)
{
    auto mover = track(QTXOstrellaOutTrack::XY16Bit, {{1, KVDMXChannel::X}, {2, KVDMXChannel::XFine}});
    struct Case {
        float x;
        int coarse;
        int fine;
    };
    // The pairs fit the percentage of 65535, rounded with halves to even and split into a high and
    // a low byte. 70 percent is 45874.5, which goes down to 45874 = 179 * 256 + 50; 50 percent is
    // 32767.5, which goes up to 32768 = 128 * 256 + 0.
    for (const Case& c : {Case{0, 0, 0}, Case{24.9f, 63, 190}, Case{25, 64, 0}, Case{25.2f, 64, 131}, Case{50, 128, 0},
             Case{70, 179, 50}, Case{100, 255, 255}}) {
        mover->setXroughPower(c.x);
        for (const bool recorded : {false, true}) {
            const DmxFrame frame = build(*mover, recorded);
            EXPECT_EQ(frame[0], c.coarse) << c.x << (recorded ? " recorded" : " live");
            EXPECT_EQ(frame[1], c.fine) << c.x << (recorded ? " recorded" : " live");
        }
    }
    int last = -1;
    // The two bytes are joined into one position, because a coarse byte that steps too late when
    // the fine byte wraps shows as a jump backwards. Equal neighbours pass, and last starts at -1
    // so that the first position, 0, does too.
    for (int tenths = 0; tenths <= 1000; ++tenths) {
        mover->setXroughPower(tenths / 10.0f);
        const DmxFrame frame = build(*mover);
        const int position = frame[0] * 256 + frame[1];
        ASSERT_GE(position, last) << tenths / 10.0;
        last = position;
    }
}

TEST_F(TrackDMXConverterTest, OutsideValuesAreBounded)
{
    auto dimmer = track(QTXOstrellaOutTrack::Intensity, {{1, KVDMXChannel::Power}, {2, KVDMXChannel::ConstantValue}});
    (*dimmer->channels())[1]->setValue(999);
    struct Case {
        float power;
        int expected;
    };
    // NaN has its own row because ordered comparisons with it are false, so a plain check against
    // 0 and 255 can let it through. Converting a float outside the byte's range is undefined in
    // C++, so the bounding has to come before the conversion.
    for (const Case& c : {Case{300, 255}, Case{-4, 0}, Case{NAN, 0}}) {
        dimmer->setPower(c.power);
        const DmxFrame frame = build(*dimmer);
        EXPECT_EQ(frame[0], c.expected) << c.power;
        EXPECT_EQ(frame[1], 255);
    }
}

TEST_F(TrackDMXConverterTest, WritesOnlyWhenTheOutputChangedAndIsEnabledUnlessForced)
{
    auto dimmer = track(QTXOstrellaOutTrack::Intensity, {{3, KVDMXChannel::Power}});
    dimmer->setPower(90.0f);
    struct Case {
        bool enabled;
        bool changed;
        bool forced;
        int expected;
    };
    // The frame starts from zeros, so 0 means the channel was not written. A live build needs both
    // flags; the last row has neither and still gives 90 because it is forced.
    for (const Case& c : {Case{true, true, false, 90}, Case{false, true, false, 0}, Case{true, false, false, 0},
             Case{false, false, true, 90}}) {
        state.outputEnabled = c.enabled;
        state.outputChanged = c.changed;
        EXPECT_EQ(build(*dimmer, c.forced)[2], c.expected) << c.enabled << c.changed << c.forced;
    }
}

TEST_F(TrackDMXConverterTest, MissingBoundsAreRepairedEvenWhileBlackedOut)
{
    auto dimmer = track(QTXOstrellaOutTrack::Intensity, {{5, KVDMXChannel::Power}, {8, KVDMXChannel::Power}});
    dimmer->setChannelStart(0);
    state.outputEnabled = false;
    // Output is off, so the frame is of no interest here; the build must still replace the start
    // of 0 by the first typed channel, 5.
    build(*dimmer);
    EXPECT_EQ(dimmer->channelStart(), 5);
    EXPECT_EQ(dimmer->channelEnd(), 8);

    auto empty = track(QTXOstrellaOutTrack::Intensity, {});
    empty->setChannelEnd(0);
    // With no typed channel the bounds become 1 and 0. The end lies before the start, so a walk
    // from one to the other visits nothing.
    build(*empty);
    EXPECT_EQ(empty->channelStart(), 1);
    EXPECT_EQ(empty->channelEnd(), 0);
}

TEST_F(TrackDMXConverterTest, AStoredStartPastTheFirstTypedChannelSilencesNothing)
{
    auto dimmer = track(QTXOstrellaOutTrack::Intensity, {{5, KVDMXChannel::Power}, {8, KVDMXChannel::Power}});
    // 7 lies between the typed channels 5 and 8, so a build that began there would drop channel 5.
    dimmer->setChannelStart(7);
    dimmer->setPower(90.0f);
    const DmxFrame frame = build(*dimmer);
    EXPECT_EQ(frame[4], 90);
    EXPECT_EQ(frame[7], 90);
}

TEST_F(TrackDMXConverterTest, ChannelCountFollowsTheLastTypedChannelUnlessTheWholeUniverseGoesOut)
{
    auto dimmer = track(QTXOstrellaOutTrack::Intensity, {{37, KVDMXChannel::Power}});
    build(*dimmer);
    EXPECT_EQ(state.outputChannelCount, 37);

    // Zeroed so that a build which leaves the count alone can be told from one that writes 37
    // again.
    state.outputChannelCount = 0;
    settings.sendFullUniverse = true;
    build(*dimmer);
    EXPECT_EQ(state.outputChannelCount, 0);
    build(*dimmer, true);
    EXPECT_EQ(state.outputChannelCount, 37);
}
TEST_F(TrackDMXConverterTest, AKeptLayoutFollowsEveryChangeOfTheLayout)
{
    auto dimmer = track(QTXOstrellaOutTrack::Intensity, {{5, KVDMXChannel::Power}});
    dimmer->setPower(90.0f);
    ASSERT_EQ(build(*dimmer)[4], 90);

    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<int> litChannels;
    };
    // The steps build on one another: each changes the layout the previous one left, on the same
    // track and converter, so a layout kept too long would light the wrong channels.
    const Step steps[] = {
        {"an entry's type", [&] { (*dimmer->channels())[4]->setType(KVDMXChannel::None); }, {}},
        {"an entry's channel",
            [&] {
                (*dimmer->channels())[4]->setType(KVDMXChannel::Power);
                (*dimmer->channels())[4]->setChannel(9);
            },
            {9}},
        {"a new list",
            [&] {
                auto list = KVDMXChannel::universe();
                (*list)[2]->setType(KVDMXChannel::Power);
                dimmer->setChannels(list);
                dimmer->setChannelEnd(3);
            },
            {3}},
        {"an entry replaced in place, announced",
            [&] {
                // Replacing the list's entry calls no setter on a channel or on the track, so the
                // change is announced by hand. The new entry sits at index 2 but carries channel
                // 7, and it is the carried number that decides which byte is lit.
                dimmer->channels()->set(2, std::make_shared<KVDMXChannel>(7, KVDMXChannel::Power, 0));
                KVDMXChannel::noteLayoutChanged();
            },
            {7}},
        {"the bounds",
            [&] {
                (*dimmer->channels())[20]->setType(KVDMXChannel::Power);
                // The entry at index 20 is the 21st, past the end of 3 that came with the new
                // list, so the end moves with it.
                dimmer->setChannelEnd(21);
            },
            {7, 21}},
    };
    for (const Step& step : steps) {
        step.change();
        const DmxFrame frame = build(*dimmer);
        std::vector<int> lit;
        for (int channel = 1; channel <= kDmxChannelCount; ++channel) {
            if (frame[channel - 1])
                lit.push_back(channel);
        }
        EXPECT_EQ(lit, step.litChannels) << step.name;
    }
}
} // namespace
