/*
 * Shows a picked colour with two child views, a lens and a stem, and moves them between a resting
 * and a lifted layout. Colour, alpha and brightness are handed on to the lens, and brightness also
 * picks the shade of the stem. Lifting and resting both start an animation and then set the frames
 * directly.
 */
#include "widgets/ColorPipette.h"

#include "platform/uikit/Animation.h"
#include "widgets/ColorCircle.h"
#include "widgets/ColorUtils.h"
#include "widgets/ColorV.h"

namespace {
constexpr int kRestingStemTop = 63;
constexpr int kRestingStemHeight = 10;
constexpr int kLiftedStemTop = 27;
const QRect liftedLens(0, 0, 40, 40);
} // namespace

ColorPipette::ColorPipette(const QRect& frame, const FRGBColor& color, QWidget* parent)
    : View(frame, parent)
{
    cv_ = new ColorV(QRect(0, kRestingStemTop, frame.width(), kRestingStemHeight), this);
    cc_ = new ColorCircle(this);
    cc_->setColor(color);
    cv_->show();
    cc_->show();
    color_ = color;
    // HSBFromRGB returns brightness in the b field, so pure red (1, 0, 0) gives 1.0 here and a
    // dark stem, although its blue is 0.
    setBrightness(ColorUtils::HSBFromRGB(color).b);
}

// Does not touch the stem: its shade stays as it was until setBrightness is called too.
void ColorPipette::setColor(const FRGBColor& color)
{
    color_ = color;
    cc_->setColor(color);
}

float ColorPipette::alpha() const
{
    return cc_->alpha();
}

void ColorPipette::setAlpha(float alpha)
{
    cc_->setAlpha(alpha);
}

float ColorPipette::brightness() const
{
    return cc_->brightness();
}

void ColorPipette::setBrightness(float brightness)
{
    cc_->setBrightness(brightness);
    cv_->setBlack(brightness > 0.5f);
}

void ColorPipette::applyFrames(bool lifted)
{
    cc_->setFrame(lifted ? liftedLens : ColorCircle::kRestingFrame);
    // In a pipette 86 high the lifted stem runs from 27 to the bottom and is 59 high.
    cv_->setFrame(lifted ? QRect(0, kLiftedStemTop, width(), height() - kLiftedStemTop)
                         : QRect(0, kRestingStemTop, width(), kRestingStemHeight));
    cv_->update();
}

void ColorPipette::maximize()
{
    maximized_ = true;
    Animation(kLiftDuration)
        .frame(cc_, liftedLens)
        .frame(cv_, QRect(0, kLiftedStemTop, width(), height() - kLiftedStemTop))
        .commit();
    // Sets the same end frames that the animation above aims at, so a change to one has to be made
    // to the other.
    applyFrames(true);
}

void ColorPipette::minimize()
{
    maximized_ = false;
    Animation(kRestDuration)
        .frame(cc_, ColorCircle::kRestingFrame)
        .frame(cv_, QRect(0, kRestingStemTop, width(), kRestingStemHeight))
        .commit();
    applyFrames(false);
}
