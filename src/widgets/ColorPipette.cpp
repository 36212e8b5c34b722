#include "widgets/ColorPipette.h"

#include "platform/uikit/Animation.h"
#include "widgets/ColorCircle.h"
#include "widgets/ColorUtils.h"
#include "widgets/ColorV.h"

namespace {
constexpr int restingStemTop = 63;
constexpr int restingStemHeight = 10;
constexpr int liftedStemTop = 27;
const QRect liftedLens(0, 0, 40, 40);
}

ColorPipette::ColorPipette(const QRect& frame, const FRGBColor& color, QWidget* parent)
    : View(frame, parent)
{
    cv_ = new ColorV(QRect(0, restingStemTop, frame.width(), restingStemHeight), this);
    cc_ = new ColorCircle(this);
    cc_->setColor(color);
    cv_->show();
    cc_->show();
    color_ = color;
    setBrightness(ColorUtils::HSBFromRGB(color).b);
}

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
    cc_->setFrame(lifted ? liftedLens : ColorCircle::restingFrame);
    cv_->setFrame(lifted ? QRect(0, liftedStemTop, width(), height() - liftedStemTop) : QRect(0, restingStemTop, width(), restingStemHeight));
    cv_->update();
}

void ColorPipette::maximize()
{
    maximized_ = true;
    Animation(liftDuration)
        .frame(cc_, liftedLens)
        .frame(cv_, QRect(0, liftedStemTop, width(), height() - liftedStemTop))
        .commit();
    applyFrames(true);
}

void ColorPipette::minimize()
{
    maximized_ = false;
    Animation(restDuration)
        .frame(cc_, ColorCircle::restingFrame)
        .frame(cv_, QRect(0, restingStemTop, width(), restingStemHeight))
        .commit();
    applyFrames(false);
}
