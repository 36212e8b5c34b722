/*
 * Checks how a mixer column lays out its controls, which of them each control type shows, and how
 * fader moves reach the track. A move signal from a fader goes through the column, which writes
 * the track only when it has a delegate and is not locked, then refreshes the value text. Edit and
 * learn mode change how the controls look and respond, and the group flags change only what the
 * column paints behind them. The painting tests render into an image and compare single pixels,
 * mostly with others of the same row.
 */
#include "mixer/MixerDetailView.h"

#include "MixerFixtures.h"
#include "mixer/LayerBorder.h"
#include "mixer/MixerColorSwatchView.h"
#include "mixer/MixerView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "show/NotificationNames.h"
#include "widgets/QTXFader.h"

#include <QImage>
#include <QPainter>

namespace {
constexpr int H = 500;

class MixerDetailViewTest : public ZeroDurationTest {
protected:
    MixerDetailView column{QRect(0, 0, MixerDetailView::kWidth, H)};
};

TEST_F(MixerDetailViewTest, ControlsAreBuiltAtTheirFrames)
{
    // The faders all end at y 406, so a later start means a shorter fader: 18 + 388 and 58 + 348.
    // The X and Y faders split the 66 points of the single one into 33 each.
    const struct {
        QWidget* control;
        QRect frame;
    } cases[] = {
        {column.slider(), QRect(31, 18, 66, 388)}, // asks for 390; faders are made 2 points lower
        {column.colorSlider(), QRect(31, 58, 66, 348)},
        {column.xSlider(), QRect(31, 58, 33, 348)},
        {column.ySlider(), QRect(64, 58, 33, 348)},
        {column.postItView(), QRect(25, 461, 79, 39)},
        {column.powerLabelView(), QRect(29, 420, 70, 35)},
        {column.xyPowerLabelView(), QRect(27, 420, 74, 35)},
        {column.powerLabel(), QRect(32, 421, 64, 25)},
        {column.nameLabel(), QRect(33, 463, 63, 25)},
        {column.topMixerButton(), QRect(31, 17, 66, 30)},
        {column.deleteButton(), QRect(15, 4, 28, 28)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.control->geometry(), c.frame) << c.control->metaObject()->className();
    EXPECT_EQ(column.slider()->maximumValue(), 255.0f);
    EXPECT_EQ(column.xSlider()->value(), 50.0f);
    EXPECT_TRUE(column.deleteButton()->isHidden());

    // A taller mixer stretches the faders and keeps the value boxes at the bottom.
    column.setFrame(QRect(0, 0, MixerDetailView::kWidth, H + 100));
    // The extra 100 points all go into the fader, from 388 to 488, while the note keeps its size
    // and moves down from 461 to 561.
    EXPECT_EQ(column.slider()->geometry(), QRect(31, 18, 66, 488));
    EXPECT_EQ(column.postItView()->geometry(), QRect(25, 561, 79, 39));
}

TEST_F(MixerDetailViewTest, ControlTypeShowsItsControls)
{
    // One column runs through the rows in order, so each row also proves that the controls of the
    // type before it were put away again.
    const struct {
        int type;
        bool slider, shortFader, xy, swatches, topButton, dualButtons;
        QRect valueText;
        QString title;
    } cases[] = {
        {0, true, false, false, false, false, false, QRect(32, 421, 64, 25), {}},
        {1, false, true, false, true, false, true, QRect(32, 421, 64, 25), {}},
        {2, false, false, true, false, true, false, QRect(29, 421, 72, 25), "X Y"},
        {3, false, true, false, false, true, false, QRect(32, 421, 64, 25), "Audio"},
    };
    for (const auto& c : cases) {
        column.setMixerControlType(c.type);
        // Uses isHidden() because the column itself is never shown. isVisible() would be false for
        // every child whatever the type.
        EXPECT_EQ(!column.slider()->isHidden(), c.slider) << c.type;
        EXPECT_EQ(!column.colorSlider()->isHidden(), c.shortFader) << c.type;
        EXPECT_EQ(!column.xSlider()->isHidden(), c.xy) << c.type;
        EXPECT_EQ(!column.xyPowerLabelView()->isHidden(), c.xy) << c.type;
        EXPECT_EQ(!column.powerLabelView()->isHidden(), !c.xy) << c.type;
        EXPECT_EQ(!column.startColorSubView()->isHidden(), c.swatches) << c.type;
        EXPECT_EQ(!column.topMixerButton()->isHidden(), c.topButton) << c.type;
        EXPECT_EQ(!column.topLeftMixerButton()->isHidden(), c.dualButtons) << c.type;
        EXPECT_EQ(column.powerLabel()->geometry(), c.valueText) << c.type;
        if (c.topButton) {
            EXPECT_EQ(column.topMixerButton()->currentTitle(), c.title);
        }
    }
    // The number is stored although no layout belongs to it, and the controls of type 3 from the
    // last row stay up.
    column.setMixerControlType(9);
    EXPECT_EQ(column.mixerControlType(), 9);
    EXPECT_FALSE(column.colorSlider()->isHidden()) << "an unknown type keeps the layout";
}

TEST_F(MixerDetailViewTest, TopButtonCarriesOneActionOfItsType)
{
    PostRecorder focus(NotificationName::OpenFocusControl);
    PostRecorder audio(NotificationName::OpenSoundControl);
    column.setMixerControlType(MixerDetailView::SoundFader);
    // Switching type has to replace the button's action. If the sound action stayed attached, this
    // press would post both notifications and the counts of one below would fail.
    column.setMixerControlType(MixerDetailView::XYFaders);
    emit column.topMixerButton()->touchUpInside();
    column.setMixerControlType(MixerDetailView::SoundFader);
    emit column.topMixerButton()->touchUpInside();
    ASSERT_EQ(focus.posts.size(), 1u);
    ASSERT_EQ(audio.posts.size(), 1u);
    EXPECT_EQ(*audio.posts[0].objectAs<QObject*>(), &column);
}

TEST_F(MixerDetailViewTest, FaderMovesWriteTheTrackUnlessLocked)
{
    setShowsRawValues(true);
    MixerView mixer(QRect(0, 0, 768, H));
    const TrackPtr track = makeTrack("Dimmer");
    // Lo is above Hi, which makes the range inverted. Such a fader runs on negative values, so the
    // −120 below stands for a power of 120.
    track->setRangeLo(200.0f);
    track->setRangeHi(50.0f);
    track->setPower(80.0f);
    column.setRepresentedItem(track);
    PostRecorder changes(NotificationName::OutputDataDidChangeFromFader);

    // No delegate: nothing is written, the move is still announced.
    column.slider()->setValue(-120.0f);
    emit column.slider()->valueChanged();
    EXPECT_EQ(track->power(), 80.0f);

    column.setDelegate(&mixer);
    emit column.slider()->valueChanged();
    EXPECT_EQ(track->power(), 120.0f) << "an inverted-range fader writes its absolute value";
    EXPECT_EQ(column.powerLabel()->text(), "120");

    column.setIsLocked(true);
    const float shown = column.slider()->value();
    // The touch is near the top of the fader, far from the shown value, so an unlocked fader would
    // jump. The lock must hold both the knob and the track's power.
    column.slider()->touchesBegan({Touch::at(column.slider(), {30, 10})});
    EXPECT_EQ(column.slider()->value(), shown);
    EXPECT_EQ(track->power(), 120.0f);

    // The count covers the whole test, including what happened without a delegate and under the
    // lock: listeners are told even when the power did not change.
    ASSERT_EQ(changes.posts.size(), 3u);
    for (const Notification& post : changes.posts)
        EXPECT_EQ(*post.objectAs<TrackPtr>(), track) << "a fader change names the moved track";
}

TEST_F(MixerDetailViewTest, AxisMovesRewriteBothAxes)
{
    setShowsRawValues(true);
    MixerView mixer(QRect(0, 0, 768, H));
    const TrackPtr track = makeTrack("Head", QTXOstrellaOutTrack::XY8Bit);
    track->setYroughPower(25.0f);
    column.setMixerControlType(MixerDetailView::XYFaders);
    column.setRepresentedItem(track);
    column.setDelegate(&mixer);
    column.xSlider()->setValue(75.0f);
    emit column.xSlider()->valueChanged();
    EXPECT_EQ(track->xroughPower(), 75.0f);
    // Moving X rewrites the text for both axes. On the 8 bit scale 75% is 191.25 and shows as 191,
    // and the untouched 25% is 63.75 and shows as 64.
    EXPECT_EQ(column.powerLabel()->text(), "191 / 64");
    setShowsRawValues(false);
    column.ySlider()->setValue(30.5f);
    emit column.ySlider()->valueChanged();
    EXPECT_EQ(track->yroughPower(), 30.5f);
    // Percent display cuts the fraction off, so 30.5 shows as 30 although the track keeps the full
    // value.
    EXPECT_EQ(column.powerLabel()->text(), "75 / 30");
}

TEST_F(MixerDetailViewTest, EnabledFlagDimsValueBoxesOnChangesOnly)
{
    // The flag starts out false, so this call changes nothing and the boxes stay at full strength.
    // Only the step from true to false below dims them.
    column.setIsEnabled(false);
    EXPECT_EQ(column.powerLabelView()->alpha(), 1.0);
    column.setIsEnabled(true);
    column.setIsEnabled(false);
    EXPECT_EQ(column.powerLabelView()->alpha(), 0.5);
    EXPECT_EQ(column.xyPowerLabelView()->alpha(), 0.5);
}

TEST_F(MixerDetailViewTest, EditAndLearnModesMakeControlsInert)
{
    const TrackPtr track = makeTrack("Dimmer");
    column.setRepresentedItem(track);
    PostRecorder deletes(NotificationName::DeleteFromMixer);
    // Called directly because the button is hidden outside edit mode. The action has to check the
    // mode itself.
    column.deleteAction();
    EXPECT_TRUE(deletes.posts.empty()) << "outside edit mode the badge does nothing";

    column.setIsInEditMode(true);
    EXPECT_FALSE(column.deleteButton()->isHidden());
    EXPECT_FALSE(column.slider()->isUserInteractionEnabled());
    emit column.deleteButton()->touchUpInside();
    ASSERT_EQ(deletes.posts.size(), 1u);
    EXPECT_EQ(*deletes.posts[0].objectAs<TrackPtr>(), track);

    column.setIsInLearnInputControlMode(true);
    // Yellow borders mark what can be learned. Faders get corners of 6 points and buttons of 3.
    EXPECT_EQ(LayerBorder::color(column.xSlider()), QColor(Qt::yellow));
    EXPECT_EQ(LayerBorder::width(column.xSlider()), 2.0);
    EXPECT_EQ(LayerBorder::cornerRadius(column.xSlider()), 6.0);
    EXPECT_EQ(LayerBorder::cornerRadius(column.topLeftMixerButton()), 3.0);
    // Read by name through Qt's property system, which gives an invalid value, and so false, if
    // the property does not exist.
    EXPECT_TRUE(column.property("isInLearnInputControlMode").toBool());

    // Leaving one mode makes the controls live again although the other is still on.
    column.setIsInEditMode(false);
    EXPECT_TRUE(column.deleteButton()->isHidden());
    EXPECT_TRUE(column.slider()->isUserInteractionEnabled());
    column.setIsInLearnInputControlMode(false);
    // Leaving learn mode has to undo the border on each control, the colour as well as the width.
    EXPECT_EQ(LayerBorder::width(column.topMixerButton()), 0.0);
    EXPECT_EQ(LayerBorder::color(column.topMixerButton()), QColor(Qt::black));
}

// Paints the column without its children, so the pixels show only what the column draws itself.
QImage background(MixerDetailView& column)
{
    QImage image(column.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it first is what lets an alpha of 0 mean that
    // nothing was drawn.
    image.fill(Qt::transparent);
    // The empty flags matter: by default render() also draws the window background and the child
    // widgets, which would cover the pixels under test.
    column.render(&image, QPoint(), QRegion(), {});
    return image;
}

TEST_F(MixerDetailViewTest, GroupBackgroundAndEdges)
{
    EXPECT_EQ(qAlpha(background(column).pixel(64, 250)), 0) << "an ungrouped column draws nothing";

    column.setIsGroupType(true);
    const QImage inner = background(column);
    EXPECT_NEAR(qRed(inner.pixel(64, 165)), 117, 2) << "the body's grey band";
    // Sampled at both x 0 and the middle of one row, so shading that changes with the height
    // cannot be mistaken for an edge.
    EXPECT_EQ(inner.pixel(0, 250), inner.pixel(64, 250)) << "an inner column has no edges";

    // The last column of a group beside another group: a dark line 2 points wide.
    column.setGroupBreak(true);
    column.setGroupEnd(true);
    const QImage end = background(column);
    // Asks for a clear difference of more than 20 levels instead of an exact shade, so small
    // changes in blending do not matter.
    EXPECT_LT(qRed(end.pixel(127, 250)), qRed(end.pixel(64, 250)) - 20);
    EXPECT_EQ(end.pixel(127, 30), end.pixel(64, 30)) << "the line starts 60 points down";

    // The first column of the next group: a light line at its left edge.
    column.setGroupStart(true);
    const QImage start = background(column);
    // Being the start of a group clears the end flag set above, so a column is not both at once
    // and the dark right edge gives way to the light left one.
    EXPECT_FALSE(column.groupEnd());
    EXPECT_GT(qRed(start.pixel(0, 250)), qRed(start.pixel(64, 250)) + 20);
}

TEST(MixerColorSwatchViewTest, MissingColourKeepsTheShownOne)
{
    MixerColorSwatchView swatch(QRect(0, 0, 20, 20));
    swatch.setColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
    // An empty colour means there is nothing new to show. It must not blank the swatch or reset it
    // to a default.
    swatch.setColor(std::nullopt);
    EXPECT_EQ(swatch.color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    QImage image(swatch.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    swatch.render(&image, QPoint(), QRegion(), {});
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::red));
    // Rows 14 and 5 lie equally far from the middle of the 20 point square, so the two checks
    // catch a rim that is drawn upside down.
    EXPECT_GT(qRed(image.pixel(10, 14)), 150) << "light rim below";
    EXPECT_EQ(qRed(image.pixel(10, 5)), 0) << "dark rim above";
}
} // namespace
