/*
 * Dims its whole frame and centres the about picture on it, with the version button as the
 * picture's child and placed in the picture's coordinates. The constructor lays everything out
 * once from the given frame; the autoresizing masks take over from there. A touch that reaches the
 * view runs the stored callback, as the view does not hide itself.
 */
#include "shell/AboutOverlayView.h"

#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"

#include <cmath>

namespace {
constexpr int kRaise = 10;
constexpr int kVersionShift = 81;
const QColor kVersionColor = QColor::fromRgbF(0.0823f, 0.5019f, 0.0745f, 1.0f);
const QColor kDimmed{0, 0, 0, 77};

int halfwayRound(double value)
{
    // Ties go to the even neighbour in the default rounding mode: 233.5 gives 234, but 100.5 gives
    // 100.
    return int(std::nearbyint(value));
}
} // namespace

AboutOverlayView::AboutOverlayView(const QRect& frame, const QString& shortVersion, QWidget* parent)
    : View(frame, parent)
{
    setBackgroundColor(kDimmed);
    setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    const Image picture = Image::named(kAboutImage);
    aboutImageView_ = new ImageView(picture, this);
    aboutImageView_->setUserInteractionEnabled(true);
    const QSize size = picture.size();
    // In a 1024 by 768 view a 400 by 301 picture gets x = 512 - 200 = 312 and y = 384 - 150.5 =
    // 233.5, rounded to 234 and then raised to 224.
    aboutImageView_->setFrame(QRect(halfwayRound(width() * 0.5 - size.width() * 0.5),
        halfwayRound(height() * 0.5 - size.height() * 0.5) - kRaise, size.width(), size.height()));
    aboutImageView_->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin
        | Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleBottomMargin);

    // The version line swallows its touch, so tapping it leaves the overlay open.
    versionButton_
        = new Button(QRect(QPoint(halfwayRound(size.width() * 0.5 - kVersionSize.width() / 2.0) + kVersionShift,
                               halfwayRound(size.height() * 0.5 - kVersionSize.height() / 2.0)),
                         kVersionSize),
            aboutImageView_);
    versionButton_->setTitle(QString(kVersionFormat).arg(shortVersion, kBuildNumber));
    versionButton_->setTitleFont(Fonts::boldSystem(14));
    versionButton_->setTitleColor(kVersionColor);
    versionButton_->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleWidth
        | Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleBottomMargin);
}

void AboutOverlayView::touchesBegan(const Touches&)
{
    // Calling an empty std::function throws, so a touch before setDelegate() is ignored.
    if (hideAboutView_)
        hideAboutView_();
}
