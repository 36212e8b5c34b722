/*
 * Checks the text, image and dimming a mixer list row takes from its track, by building one track
 * per table case, setting level, axes and blackout on it before asking for the row, and then
 * trying a group and a null track.
 */
#include "mixer/TrackListRowContent.h"

#include "MixerFixtures.h"

namespace {
TEST(TrackListRowContentTest, RowsShowValuesByTypeAndSetting)
{
    // Raw mode rounds an axis onto the 0 to 255 scale, so 50 becomes 127.5 and shows 128; percent
    // mode cuts the fraction off, so 49.9 shows 49.
    const struct {
        int type;
        float level, x, y;
        bool blackout, raw;
        const char* value;
        const char* image;
    } cases[] = {
        {QTXOstrellaOutTrack::Intensity, 128, 0, 0, false, false, "50", "track_standard.png"},
        {QTXOstrellaOutTrack::Intensity, 128, 0, 0, false, true, "128", "track_standard.png"},
        {QTXOstrellaOutTrack::ColorChanger, 255, 0, 0, true, false, "100", "track_colorchanger_fade.png"},
        {QTXOstrellaOutTrack::XY8Bit, 0, 50, 100, false, false, "50 / 100", "track_xy.png"},
        {QTXOstrellaOutTrack::XY16Bit, 0, 50, 100, false, true, "128 / 255", "track_xy.png"},
        {QTXOstrellaOutTrack::XY8Bit, 0, 49.9f, 0, true, false, "49 / 0", "track_xy_fade.png"},
    };
    for (const auto& c : cases) {
        // Names the failing case by its expected text, since all cases share the checks below.
        SCOPED_TRACE(c.value);
        TrackPtr track = makeTrack(QStringLiteral("Spot"), c.type);
        track->setPower(c.level);
        track->setXroughPower(c.x);
        track->setYroughPower(c.y);
        track->setIsBlackout(c.blackout);
        const auto row = TrackListRowContent::of(track, c.raw);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->name, "Spot");
        EXPECT_EQ(row->value, QString::fromLatin1(c.value));
        EXPECT_EQ(row->imageName, QString::fromLatin1(c.image));
        EXPECT_EQ(row->dimmed, c.blackout);
    }
    const auto group = TrackListRowContent::of(makeGroup(QStringLiteral("Heads"), makeTracks(3)), false);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isGroup);
    // A group shows its number of tracks where a track shows its level.
    EXPECT_EQ(group->value, "3");
    EXPECT_EQ(group->imageName, TrackListRowContent::kGroupImage);
    EXPECT_FALSE(TrackListRowContent::of(nullptr, false));
}
} // namespace
