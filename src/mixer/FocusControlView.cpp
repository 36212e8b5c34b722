/*
 * Builds the pad's controls, keeps them in step with the model and runs tilt steering. The lock,
 * inversion and style handlers change the model and then call showButtonStates(), which copies the
 * model's state back into the buttons. A long press on the target button leads through the hold
 * watcher to startAccelerometerMetering(); from then on each sample goes through accelerate() into
 * the model until closeAccelerometer(). The busy view and the action bar are held by QPointer,
 * because their closing animations delete them later and a new start may delete them sooner.
 */
#include "mixer/FocusControlView.h"

#include "mixer/AccelerometerSource.h"
#include "mixer/FocusGridView.h"
#include "mixer/TrackValueDisplay.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScreenTime.h"
#include "show/QTXOstrellaOutTrack.h"
#include "widgets/BusyLoadingView.h"
#include "widgets/PatternView.h"
#include "widgets/TripleStateUIButton.h"

#include <QPainter>

namespace {
// The confirm buttons start at 400, the height of kFrame, and end at 444, inside the 452 of
// kConfirmingFrame.
constexpr QRect kOkFrame{24, 400, 126, 44};
constexpr QRect kCancelFrame{170, 400, 126, 44};
constexpr QRect kLockFrame{230, 346, 74, 32};
// InvX ends at 138 + 37 = 175, where InvY starts, and Norm ends at 14 + 54 = 68, where Scrub
// starts, so each pair touches like one split button.
constexpr QRect kInvXFrame{138, 346, 37, 32};
constexpr QRect kInvYFrame{175, 346, 38, 32};
constexpr QRect kScrubFrame{68, 346, 55, 32};
constexpr QRect kNormFrame{14, 346, 54, 32};
constexpr QSize kTargetSize{33, 30};
constexpr int kTargetRightInset = 50;
constexpr int kTargetTop = 6;
constexpr int kSmallFontSize = 11;
constexpr int kConfirmFontSize = 18;
constexpr QPointF kConfirmShadow{0, -1};
constexpr QPointF kSmallShadow{0, -1.5};
constexpr QPoint kTitleOrigin{17, 10};
constexpr int kTitleFontSize = 16;
constexpr int kValuesFontSize = 18;
// Keeps the numbers clear of the target button: by its measured width the text ends at 320 - 61 =
// 259, and the button starts at 270.
constexpr int kValuesRightInset = 61;
constexpr QRect kBarTitleFrame{12, 16, 200, 30};
constexpr QRect kDoneFrame{236, 13, 72, 36};
const QString kTitleKey = QStringLiteral("X/Y Values");

QString text(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}

void styleTitle(Button* button, double fontSize, QPointF shadow)
{
    button->setTitleFont(Fonts::boldSystem(fontSize));
    button->setTitleColor(Qt::white);
    button->setTitleShadowColor(Qt::black);
    button->setTitleShadowOffset(shadow);
}
} // namespace

// The model is made first because the grid keeps a reference to it, and it gets the grid's size
// because touches reach it in grid coordinates. The buttons must all exist before
// showButtonStates(), which uses them without a null check.
FocusControlView::FocusControlView(const TrackPtr& track, FocusControlDelegate* delegate,
    AccelerometerSource* accelerometer, OrientationSource orientation, QWidget* parent)
    : View(kFrame, parent)
    , model_(std::make_unique<FocusPadModel>(track, QSizeF(kGridFrame.size())))
    , accelerometer_(accelerometer)
    , orientation_(std::move(orientation))
{
    setBackgroundColor(Qt::black);
    model_->setDelegate(delegate);
    gridView_ = new FocusGridView(kGridFrame, *model_, this);
    // The readout is drawn by the pad, outside the grid, so a touch has to repaint the pad as
    // well.
    gridView_->setChanged([this] { update(); });
    buildButtons();
    showButtonStates();
}

// Steering ends first, so that no sample reaches a pad that is gone.
FocusControlView::~FocusControlView()
{
    closeAccelerometer();
}

// The second image belongs to the Selected state, which showButtonStates() sets from the model; a
// press alone does not switch it.
Button* FocusControlView::smallButton(
    const QRect& frame, const QString& normal, const QString& second, const QString& title)
{
    auto* button = new Button(frame, this);
    button->setBackgroundImage(Image::named(normal));
    button->setBackgroundImage(Image::named(second), Button::Selected);
    button->setTitle(title);
    styleTitle(button, kSmallFontSize, kSmallShadow);
    return button;
}

void FocusControlView::buildButtons()
{
    okButton_ = new Button(kOkFrame, this);
    cancelButton_ = new Button(kCancelFrame, this);
    for (auto [button, title] :
        {std::pair{okButton_, QString(ButtonTitle::kOK)}, std::pair{cancelButton_, QString(ButtonTitle::kCancel)}}) {
        button->setBackgroundImage(Image::named(QStringLiteral("dark_confirm_button.png")));
        button->setBackgroundImage(Image::named(QStringLiteral("dark_confirm_button_d.png")), Button::Highlighted);
        button->setTitle(text(title));
        styleTitle(button, kConfirmFontSize, kConfirmShadow);
    }
    connect(okButton_, &Control::touchUpInside, this, [this] { model_->okUp(); });
    connect(cancelButton_, &Control::touchUpInside, this, [this] { model_->cancelUp(); });

    lockButton_ = new TripleStateUIButton(kLockFrame, this);
    lockButton_->setFirstStateImage(Image::named(QStringLiteral("fxpanel_soloButton1.png")));
    lockButton_->setSecondStateImage(Image::named(QStringLiteral("fxpanel_soloButton1_down1.png")));
    lockButton_->setThirdStateImage(Image::named(QStringLiteral("fxpanel_soloButton1_down2.png")));
    styleTitle(lockButton_, kSmallFontSize, kSmallShadow);
    connect(lockButton_, &Control::touchUpInside, this, [this] {
        model_->toggleControlLock();
        showButtonStates();
    });

    invXButton_ = smallButton(kInvXFrame, QStringLiteral("fxpanel_dualButton1_left.png"),
        QStringLiteral("fxpanel_dualButton1_left_d.png"), QStringLiteral("InvX"));
    invYButton_ = smallButton(kInvYFrame, QStringLiteral("fxpanel_dualButton1_right.png"),
        QStringLiteral("fxpanel_dualButton1_right_d.png"), QStringLiteral("InvY"));
    scrubButton_ = smallButton(kScrubFrame, QStringLiteral("fxpanel_dualButton2_right.png"),
        QStringLiteral("fxpanel_dualButton2_right_d.png"), text(QStringLiteral("Scrub")));
    normButton_ = smallButton(kNormFrame, QStringLiteral("fxpanel_dualButton2_left.png"),
        QStringLiteral("fxpanel_dualButton2_left_d.png"), text(QStringLiteral("Norm")));
    // A local lambda, so the connections below capture it by value; a reference would dangle once
    // this method returns.
    const auto invert = [this](FocusPadModel::Axis axis) {
        model_->toggleAxisInverse(axis);
        showButtonStates();
    };
    connect(invXButton_, &Control::touchUpInside, this, [invert] { invert(FocusPadModel::kAxisX); });
    connect(invYButton_, &Control::touchUpInside, this, [invert] { invert(FocusPadModel::kAxisY); });
    const auto choose = [this](FocusPadModel::Style style) {
        model_->chooseControlType(style);
        showButtonStates();
    };
    connect(normButton_, &Control::touchUpInside, this, [choose] { choose(FocusPadModel::kNorm); });
    connect(scrubButton_, &Control::touchUpInside, this, [choose] { choose(FocusPadModel::kScrub); });

    // The left edge is 320 - 50 = 270, so the 33 wide button ends at 303.
    targetButton_ = new Button(QRect(QPoint(kFrame.width() - kTargetRightInset, kTargetTop), kTargetSize), this);
    targetButton_->setBackgroundImage(Image::named(QStringLiteral("fxpanel_target_up.png")));
    targetButton_->setBackgroundImage(Image::named(QStringLiteral("fxpanel_target_down.png")), Button::Highlighted);
    // The press starts the hold watcher, and the release decides whether the pad is re-centred.
    connect(targetButton_, &Control::touchDown, this, [this] { targetTouchDown(); });
    connect(targetButton_, &Control::touchUpInside, this, [this] { resetPosition(); });
}

void FocusControlView::showButtonStates()
{
    lockButton_->setCustomState(model_->lockState());
    lockButton_->setTitle(text(FocusPadModel::lockTitle(model_->lockState())));
    invXButton_->setSelected(model_->invXSelected());
    invYButton_->setSelected(model_->invYSelected());
    normButton_->setSelected(model_->normSelected());
    scrubButton_->setSelected(model_->scrubSelected());
    // Grid and pad are repainted separately: the cursor may have moved in the one and the numbers
    // changed in the other.
    gridView_->update();
    update();
}

void FocusControlView::reload()
{
    // The model must take in the track's values before the buttons and the readout are refreshed
    // from it.
    model_->update();
    showButtonStates();
}

// Without an accelerometer a hold only re-centres when released.
void FocusControlView::targetTouchDown()
{
    if (accelerometer_ && accelerometer_->isAvailable())
        holdWatcher_.start([this] { startAccelerometerMetering(); });
}

// A release after the re-centre limit leaves the (already started) steering alone.
void FocusControlView::resetPosition()
{
    // The press time is read before the watcher drops it. Abandoning the watcher keeps a short tap
    // from starting steering after the finger has gone.
    const std::optional<double> down = holdWatcher_.touchDownTime();
    holdWatcher_.abandon();
    holdWatcher_.dropTouchDownTime();
    // A tap of 0.3 s re-centres; a hold of 1 s has started steering at 0.75 s and still
    // re-centres; one of 1.4 s returns here. The small tolerance lets a hold of exactly 1.33 s
    // count as past the limit when the subtraction comes out a hair too low. Without a press time
    // the pad re-centres.
    if (down && ScreenTime::now() - *down >= kRecentreLimitSeconds - 1e-9)
        return;
    model_->resetPosition();
    showButtonStates();
}

// Runs only after targetTouchDown() has found an accelerometer, so the pointer is used unchecked.
// A second hold while steering is on only calibrates again: it shows a new busy view, but neither
// the source nor the action bar is started twice.
void FocusControlView::startAccelerometerMetering()
{
    // The former busy view may still be fading out. Deleting it also nulls the QPointer its fade
    // holds, so that fade's end does nothing.
    if (busyView_)
        delete busyView_.data();
    busyView_ = new BusyLoadingView(kBusyFrame, this);
    busyView_->setAlpha(0);
    busyView_->setMessageString(text(QStringLiteral("Calibrating")));
    busyView_->show();
    busyView_->raise();
    Animation animation(kBusyFadeInSeconds);
    animation.alpha(busyView_, 1);
    // The steering is armed before the source starts, so even the first sample meets a full skip
    // count.
    if (steering_.start()) {
        NotificationCenter::defaultCenter().post(kTurnOnAccelerometer);
        // The handler holds a bare pointer to this pad, so the source has to be stopped before the
        // pad is destroyed.
        accelerometer_->start(AccelerometerSteering::kUpdateInterval,
            [this](const AccelerometerSteering::Sample& sample) { accelerate(sample); });
        showActionBar();
        // The bar slides up from below the bottom edge. In a pad 400 high it goes from y 400 to
        // 338 and then covers the button row at 346.
        animation.frame(actionView_, QRect(0, height() - kActionBarHeight, width(), kActionBarHeight));
    }
    // Outside the branch, so the busy view also fades in when steering was already on.
    animation.commit();
}

void FocusControlView::showActionBar()
{
    // A bar from the last run may still be sliding out when steering starts again.
    if (actionView_)
        delete actionView_.data();
    actionView_ = new PatternView(
        Image::named(QStringLiteral("actionview_bg.png")), QRect(0, height(), width(), kActionBarHeight), this);
    auto* title = new Label(kBarTitleFrame, actionView_);
    title->setText(text(QStringLiteral("Accelerometer")));
    title->setFont(Fonts::boldSystem(kConfirmFontSize));
    title->setTextColor(Qt::white);
    auto* done = new Button(kDoneFrame, actionView_);
    done->setBackgroundImage(Image::named(QStringLiteral("dark_confirm_button.png")));
    done->setBackgroundImage(Image::named(QStringLiteral("dark_confirm_button_d.png")), Button::Highlighted);
    done->setTitle(text(QStringLiteral("Done")));
    styleTitle(done, kSmallFontSize + 4, kConfirmShadow);
    connect(done, &Control::touchUpInside, this, [this] { closeAccelerometer(); });
    actionView_->show();
    actionView_->raise();
}

void FocusControlView::accelerate(const AccelerometerSteering::Sample& sample)
{
    bool baselineTaken = false;
    const TrackPtr& track = model_->representedItem();
    // Asked for at each sample, so a rotation during steering counts from the next sample on.
    const int orientation = orientation_ ? orientation_() : AccelerometerSteering::kLandscapeRight;
    const auto step = steering_.sample(sample, orientation, track->xAxisLocked(), track->yAxisLocked(), &baselineTaken);
    // With 30 samples dropped, the 31st is the baseline and ends the calibrating message.
    if (baselineTaken)
        fadeOutBusyView();
    if (!step)
        return;
    model_->relativeUpdate(step->deltaX, step->deltaY, true);
    gridView_->update();
    update();
}

void FocusControlView::fadeOutBusyView()
{
    if (!busyView_)
        return;
    // The fade keeps its own pointer, so a new calibration can replace busyView_ in the meantime
    // without its new view being deleted by the old fade.
    QPointer<BusyLoadingView> fading = busyView_;
    Animation(kBusyFadeOutSeconds).alpha(fading, 0).commit([fading] {
        if (fading)
            fading->deleteLater();
    });
}

void FocusControlView::closeAccelerometer()
{
    // Makes repeated calls harmless: the Done button, the presenter and the destructor may all
    // call this, but one run posts the notification and stops the source only once.
    if (!steering_.stop())
        return;
    NotificationCenter::defaultCenter().post(kTurnOffAccelerometer);
    if (accelerometer_)
        accelerometer_->stop();
    QPointer<View> bar = actionView_;
    if (!bar)
        return;
    // The bar leaves downwards, its top ending at the pad's bottom edge. If the pad is destroyed
    // first, the bar goes with it as its child and the check in the callback finds null.
    Animation(kBarCloseSeconds).frame(bar, QRect(0, height(), width(), kClosedActionBarHeight)).commit([bar] {
        if (bar)
            bar->deleteLater();
    });
}

QString FocusControlView::valuesText() const
{
    // The raw or percent choice is read on each call, so a changed setting shows at the next
    // repaint.
    return model_->valuesText(TrackValueDisplay::showsRawValues());
}

void FocusControlView::draw(QPainter& painter)
{
    painter.setPen(Qt::white);
    painter.setFont(Fonts::boldSystem(kTitleFontSize));
    const QFontMetrics titleMetrics(painter.font());
    // Text is drawn from its baseline, so the ascent is added to make kTitleOrigin the top left
    // corner of the title.
    painter.drawText(kTitleOrigin + QPoint(0, titleMetrics.ascent()), text(kTitleKey));
    const QString values = valuesText();
    const QFont valuesFont = Fonts::boldSystem(kValuesFontSize);
    // Right-aligns the numbers by moving their start: a text measured at 60 in a pad 320 wide
    // starts at 320 - 60 - 61 = 199.
    const double left = width() - Fonts::textWidth(values, Fonts::system(kValuesFontSize)) - kValuesRightInset;
    painter.setFont(valuesFont);
    painter.drawText(QPointF(left, kTitleOrigin.y() + QFontMetrics(valuesFont).ascent()), values);
}
