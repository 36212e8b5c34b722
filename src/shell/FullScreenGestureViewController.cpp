/*
 * Builds the gesture pad's view and turns each recognised gesture into a notification. The surface
 * calls the static post, which looks up the topic and sends it; nothing on the pad changes by that
 * alone. Captions and cue details come back in through setGestureCommandName and setCueName. The
 * child views exist only once loadView has run, so the accessors and setters ask for view() before
 * they touch them.
 */
#include "shell/FullScreenGestureViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "shell/GestureSurfaceView.h"
#include "shell/GlowLabel.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"

namespace {
using Gesture = GestureRecognizer::Gesture;

constexpr QSize kSize{1024, 724};
constexpr QRect kCommandFrame{0, 250, 1024, 120};
// Square, at twice the thumbnail's size.
constexpr QRect kPictureFrame{440, 430, 144, 144};
// The picture above ends at y 574 and is centred, with 440 free on either side of its 144. The
// name runs from 590 to 630 and the count follows directly, so moving one frame means checking the
// others.
constexpr QRect kNameFrame{0, 590, 1024, 40};
constexpr QRect kCountFrame{0, 630, 1024, 30};

// Has no default case, so that a compiler can warn when a new gesture is left out. The return
// after the switch only serves values outside the enum.
Topic<NoPayload> notificationOf(Gesture gesture)
{
    switch (gesture) {
    case Gesture::SwipeRight:
        return NotificationName::GestureSwipeRight;
    case Gesture::SwipeLeft:
        return NotificationName::GestureSwipeLeft;
    case Gesture::SwipeUp:
        return NotificationName::GestureSwipeUp;
    case Gesture::SwipeDown:
        return NotificationName::GestureSwipeDown;
    case Gesture::PinchIn:
        return NotificationName::GesturePinchedIn;
    case Gesture::PinchOut:
        return NotificationName::GesturePinchedOut;
    case Gesture::SingleTap:
        return NotificationName::GestureSingleTap;
    case Gesture::DoubleTap:
        return NotificationName::GestureDoubleTap;
    }
    return NotificationName::GestureSingleTap;
}

Label* centredLabel(const QRect& frame, int pointSize, QWidget* parent)
{
    auto* label = new Label(frame, parent);
    label->setAutoresizingMask(Autoresizing::FlexibleWidth);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setTextColor(Qt::white);
    label->setFont(Fonts::boldSystem(pointSize));
    label->show();
    return label;
}
} // namespace

FullScreenGestureViewController::FullScreenGestureViewController(QObject* parent)
    : ViewController(parent)
{
    setTitle(kTitle);
}

FullScreenGestureViewController::~FullScreenGestureViewController() = default;

void FullScreenGestureViewController::post(Gesture gesture)
{
    NotificationCenter::defaultCenter().post(notificationOf(gesture));
}

void FullScreenGestureViewController::loadView()
{
    // post is static, so the surface holds a plain function and no pointer back to this
    // controller.
    auto* surface = new GestureSurfaceView(QRect(QPoint(0, 0), kSize), &FullScreenGestureViewController::post);
    surface->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    auto* background = new ImageView(Image::fromBundle(QStringLiteral("mainbg_stackplayback")), surface);
    background->setFrame(surface->rect());
    background->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    background->setUserInteractionEnabled(false);
    background->show();
    background->lower();
    // Pictures and labels lie over the surface, so each has interaction turned off; otherwise a
    // stroke that starts on one of them might not reach the surface.
    cueImageView_ = new ImageView(surface);
    cueImageView_->setFrame(kPictureFrame);
    cueImageView_->setUserInteractionEnabled(false);
    cueImageView_->show();
    cueNameLabel_ = centredLabel(kNameFrame, 24, surface);
    countLabel_ = centredLabel(kCountFrame, 16, surface);
    commandLabel_ = new GlowLabel(kCommandFrame, surface);
    commandLabel_->setAutoresizingMask(Autoresizing::FlexibleWidth);
    commandLabel_->setTextAlignment(Qt::AlignHCenter);
    commandLabel_->setFont(Fonts::boldSystem(60));
    commandLabel_->setTextColor(Qt::white);
    commandLabel_->setGlowColor(Qt::white);
    commandLabel_->setGlowOffset({0, 0});
    commandLabel_->setGlowAmount(kGlowAmount);
    // Transparent until the first gesture: setGestureCommandName sets the alpha to 1 and the fade
    // brings it back to 0.
    commandLabel_->setAlpha(0.0);
    commandLabel_->show();
    // The casts give the list a single element type, which the loop needs because the labels are
    // of two classes.
    for (View* label : {static_cast<View*>(cueNameLabel_.data()), static_cast<View*>(countLabel_.data()),
             static_cast<View*>(commandLabel_.data())})
        label->setUserInteractionEnabled(false);
    surface_ = surface;
    setView(surface);
}

// Shows the caption, then leaves a one-shot timer to fade it: with the present constants the fade
// starts after 0.25 s and is over at about 0.45 s.
void FullScreenGestureViewController::setGestureCommandName(const QString& name)
{
    GlowLabel* label = commandLabel();
    label->setText(name);
    label->setAlpha(1.0);
    // Finished timers are cleared out here, on the next caption, and not in their own callback,
    // where a timer would be destroying itself while it runs. Those still active stay and will
    // fire.
    std::erase_if(fadeTimers_, [](const std::unique_ptr<MainTimer>& timer) { return !timer->isActive(); });
    fadeTimers_.push_back(std::make_unique<MainTimer>());
    fadeTimers_.back()->start(kCaptionHold, false, [this] { fadeOutCommandLabel(); });
}

void FullScreenGestureViewController::fadeOutCommandLabel()
{
    Animation(kCaptionFade).alpha(commandLabel(), 0.0).commit();
}

void FullScreenGestureViewController::setCueName(const QString& name, const Image& picture, const QString& count)
{
    // Loads the view if needed, since the label and picture pointers are null before loadView.
    view();
    cueNameLabel_->setText(name);
    countLabel_->setText(count);
    cueImageView_->setImage(picture);
}

GlowLabel* FullScreenGestureViewController::commandLabel()
{
    view();
    return commandLabel_;
}

Label* FullScreenGestureViewController::cueNameLabel()
{
    view();
    return cueNameLabel_;
}

Label* FullScreenGestureViewController::countLabel()
{
    view();
    return countLabel_;
}

ImageView* FullScreenGestureViewController::cueImageView()
{
    view();
    return cueImageView_;
}

View* FullScreenGestureViewController::gestureSurface()
{
    view();
    return surface_;
}
