/*
 * Builds the strip for one track and keeps strip and track in step in both directions. A refresh
 * runs from updateTrackInfo through setupButtonsAndStates, which picks a layout by fixture type,
 * to applyLayout, which sets the value text, remakes the faders and shows the controls of that
 * layout. A fader move runs the other way: its action writes the track unless the panel is locked,
 * rewrites the value text, brings an open keypad along and posts the change. Because a layout
 * replaces the faders, their lock, learn border and blackout fade have to be given to them again
 * each time.
 */
#include "mixer/OutputItemViewSubController.h"

#include "mixer/LayerBorder.h"
#include "mixer/MixerColorSwatchView.h"
#include "mixer/TrackDetailView.h"
#include "mixer/TrackValueDisplay.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "widgets/QTXFadeImageTest.h"
#include "widgets/QTXFader.h"

#include <cmath>

namespace {
using FixtureType = QTXOstrellaOutTrack::FixtureType;

// Handed to the QTXFader constructor by makeFaders: 3 for the tall fader of a level track, 7 for
// the shorter one below the top buttons, 4 and 5 for the narrow X and Y pair.
constexpr int kDetailLevelFaderType = 3;
constexpr int kDetailXFaderType = 4;
constexpr int kDetailYFaderType = 5;
constexpr int kDetailShortFaderType = 7;
// These maxima and middles only start a new fader off; makeFaders puts the track's own range and
// value in their place before it returns.
constexpr float kPercentMaximum = 100.0f;
constexpr float kPercentMiddle = 50.0f;
constexpr float kLevelMaximum = 255.0f;
constexpr float kLevelMiddle = 127.0f;
constexpr int kActionButtonCap = 8;
// A selected action button has a white title with a dark shadow one unit up, an unselected one a
// dark title with a light shadow one unit down.
constexpr QPointF kShadowUp{0, -1};
constexpr QPointF kShadowDown{0, 1};

const QColor kLearnBorderColor = Qt::yellow;
constexpr double kLearnBorderWidth = 2.0;
constexpr double kFaderLearnRadius = 6.0;
constexpr double kButtonLearnRadius = 3.0;

QColor grey(double level)
{
    return QColor::fromRgbF(float(level), float(level), float(level));
}

Image stretchable(const QString& name)
{
    return Image::named(name).stretchable(kActionButtonCap, 0);
}
} // namespace

OutputItemViewSubController::OutputItemViewSubController(QObject* parent)
    : ViewController(parent)
{
    setTitle(QStringLiteral("Item"));
    // All three observers are registered under this object, so the destructor can drop them with
    // one call. The argument picks the value to edit: 0 for the plain power request, 1 for X and 2
    // for Y.
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(
        NotificationName::EditTrackDetailPower, nullptr, [this] { editors_.editTrackPower(0); }, this);
    center.addObserver(
        NotificationName::EditTrackDetailXPower, nullptr, [this] { editors_.editTrackPower(1); }, this);
    center.addObserver(
        NotificationName::EditTrackDetailYPower, nullptr, [this] { editors_.editTrackPower(2); }, this);
}

// The observers call into editors_, so they go before anything is torn down. Both kinds of popover
// are closed here, while the members they work with still exist; toolPopUp_ is a QPointer and
// reads as null once its popover has been destroyed.
OutputItemViewSubController::~OutputItemViewSubController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    editors_.dismiss();
    if (toolPopUp_)
        toolPopUp_->dismissPopoverAnimated(false);
}

// The make helpers parent their controls to view(), so setView has to come before the first of
// them. Frames are worked out for a panel 724 high: the value box starts at 724 - 110 = 614 and
// the "BO" and "SO" row at 724 - 54 = 670.
void OutputItemViewSubController::loadView()
{
    auto* panel = new TrackDetailView(QRect(0, 0, 200, 724));
    panel->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    setView(panel);
    const int h = panel->height();
    valueLabelSmallImage_ = new ImageView(Image::named(QStringLiteral("powerbox_black.png")), panel);
    valueLabelSmallImage_->setFrame(QRect(55, h - 110, 88, 42));
    valueLabelLargeImage_ = new ImageView(Image::named(QStringLiteral("powerbox_black_lg.png")), panel);
    valueLabelLargeImage_->setFrame(QRect(48, h - 110, 106, 42));
    topMixerButton_
        = makeTopButton(QRect(57, 34, 85, 35), "top_fader_button_large.png", "top_fader_button_large_touch.png", 15);
    topMixerButton_->setTitle(QStringLiteral("X Y"));
    topMixerAudioButton_
        = makeTopButton(QRect(57, 34, 85, 35), "top_fader_button_large.png", "top_fader_button_large_touch.png", 15);
    topMixerAudioButton_->setTitle(QStringLiteral("Audio"));
    powerLabel_ = makePowerLabel(QRect(56, h - 113, 88, 42));
    xyPowerLabel_ = makePowerLabel(QRect(49, h - 113, 106, 42));
    xyPowerLabel_->hide();
    boButton_ = makeActionButton(QRect(51, h - 54, 46, 33), QStringLiteral("BO"), "grey_track_button_touchred.png");
    soButton_ = makeActionButton(QRect(101, h - 54, 46, 33), QStringLiteral("SO"), "grey_track_button_touch.png");
    // The two halves fill the same place as the single top buttons: 57 + 43 = 100, where the right
    // half starts, and 100 + 42 = 142, the right edge of an 85 wide button at 57. So applyLayout
    // must show no more than one of these sets at a time.
    topLeftMixerButton_
        = makeTopButton(QRect(57, 34, 43, 35), "top_fader_dualbutton_left.png", "top_fader_dualbutton_left_d.png", 12);
    topRightMixerButton_ = makeTopButton(
        QRect(100, 34, 42, 35), "top_fader_dualbutton_right.png", "top_fader_dualbutton_right_d.png", 12);
    startColorSubView_ = new MixerColorSwatchView(QRect(76, 45, 10, 11), panel);
    startColorSubView_->setColor(Color::black());
    endColorSubView_ = new MixerColorSwatchView(QRect(116, 45, 10, 11), panel);
    endColorSubView_->setColor(Color::white());
    // The swatches lie on top of the colour halves, the left one at 76 to 86 inside 57 to 100.
    // With interaction off they leave a press to the button beneath.
    for (View* swatch : {static_cast<View*>(startColorSubView_), static_cast<View*>(endColorSubView_)}) {
        swatch->setUserInteractionEnabled(false);
        swatch->hide();
    }
    // A flexible top margin keeps these at a fixed distance from the bottom edge when the panel's
    // height changes, while the faders above them stretch.
    for (View* atBottom : std::initializer_list<View*>{
             valueLabelSmallImage_, valueLabelLargeImage_, powerLabel_, xyPowerLabel_, boButton_, soButton_})
        atBottom->setAutoresizingMask(Autoresizing::FlexibleTopMargin);
    panel->setPowerImageSmallView(valueLabelSmallImage_);
    panel->setPowerImageLargeView(valueLabelLargeImage_);
    panel->setTopMixerButton(topMixerButton_);
    panel->setTopLeftMixerButton(topLeftMixerButton_);
    panel->setTopRightMixerButton(topRightMixerButton_);
    // The single-value label is only the starting choice; describeLayoutToView names the label
    // again for each layout.
    panel->setPowerLabel(powerLabel_);
    connect(boButton_, &Control::touchUpInside, this, [this] { blackoutTrack(); });
    connect(soButton_, &Control::touchUpInside, this, [this] { soloTrack(); });
    connect(topLeftMixerButton_, &Control::touchUpInside, this, [this] { openStartColorPicker(); });
    connect(topRightMixerButton_, &Control::touchUpInside, this, [this] { openEndColorPicker(); });
    connect(topMixerButton_, &Control::touchUpInside, this, [this] { openFocusControl(); });
    connect(topMixerAudioButton_, &Control::touchUpInside, this, [this] { openAudioViewController(); });
}

// Top buttons start hidden, because which of them applies is not known until applyLayout has seen
// the track's fixture type.
Button* OutputItemViewSubController::makeTopButton(
    const QRect& frame, const QString& image, const QString& highlighted, int fontSize)
{
    auto* button = new Button(frame, view());
    button->setBackgroundImage(Image::named(image));
    button->setBackgroundImage(Image::named(highlighted), Button::Highlighted);
    button->setTitleFont(Fonts::boldSystem(fontSize));
    button->setTitleColor(Qt::white);
    button->hide();
    return button;
}

// Image, title colour and shadow colour follow the selected state by themselves. The shadow offset
// is set for the button as a whole, so code that changes the selection must set the offset too.
Button* OutputItemViewSubController::makeActionButton(
    const QRect& frame, const QString& title, const QString& selectedImage)
{
    auto* button = new Button(frame, view());
    button->setBackgroundImage(stretchable(QStringLiteral("grey_track_button.png")));
    button->setBackgroundImage(stretchable(selectedImage), Button::Selected);
    button->setTitleFont(Fonts::boldSystem(16));
    button->setTitleShadowOffset(kShadowDown);
    button->setTitleColor(grey(0.1));
    button->setTitleShadowColor(grey(0.9));
    button->setTitleColor(Qt::white, Button::Selected);
    button->setTitleShadowColor(grey(0.1), Button::Selected);
    button->setTitle(title);
    return button;
}

Label* OutputItemViewSubController::makePowerLabel(const QRect& frame)
{
    auto* label = new Label(frame, view());
    label->setFont(Fonts::boldSystem(18));
    label->setTextAlignment(Qt::AlignCenter);
    label->setTextColor(Qt::white);
    // Stands in until showValueText writes the track's value.
    label->setText(QStringLiteral("255"));
    return label;
}

void OutputItemViewSubController::viewWillAppear(bool)
{
    // The cached images go first, since the refresh below makes new faders.
    QTXFadeImageTest::sharedFaderImage().clearDetailFaderImages();
    updateTrackInfo();
}

// May be called before the view is loaded: the flag is kept, and describeLayoutToView and
// applyLearnLook use it at the first layout. The check keeps detailView(), which goes through
// view(), from being reached too early.
void OutputItemViewSubController::setIsInLearnInputControlMode(bool learning)
{
    isInLearnInputControlMode_ = learning;
    if (isViewLoaded())
        detailView()->setIsInLearnInputControlMode(learning);
    applyLearnLook();
}

void OutputItemViewSubController::updateTrackInfo()
{
    updateTrackInfoFromTextEntry();
    reloadControlsPopups();
}

void OutputItemViewSubController::updateTrackInfoFromTextEntry()
{
    // Called for its effect: the controls below are null until loadView has run. With no track the
    // method then stops, leaving title and controls as they were.
    view();
    if (!representedItem_)
        return;
    setTitle(representedItem_->name().value_or(QString()));
    // This also clears the "SO" button, so the solo state has to be set after it.
    showBlackoutLook(representedItem_->isBlackout());
    const bool solo = representedItem_->isSolo();
    soButton_->setSelected(solo);
    soButton_->setTitleShadowOffset(solo ? kShadowUp : kShadowDown);
    setupButtonsAndStates();
    // Comes after the layout, which may just have replaced the faders.
    editors_.setPassthroughViews();
}

// A track of any other fixture type gets no layout of its own: the controls stay as they were.
void OutputItemViewSubController::setupButtonsAndStates()
{
    // A track without a fixture type is looked up as 0. The learn look is applied after the switch
    // in every case, because a layout brings new faders that have no border yet.
    switch (representedItem_->fixtureType().value_or(0)) {
    case FixtureType::Intensity:
        applyLayout(Layout::Level);
        break;
    case FixtureType::ColorChanger:
        applyLayout(Layout::Color);
        break;
    case FixtureType::SoundControl:
        applyLayout(Layout::Sound);
        break;
    case FixtureType::XY8Bit:
    case FixtureType::XY16Bit:
        applyLayout(Layout::XY);
        break;
    default:
        break;
    }
    applyLearnLook();
}

// The faders must be made before describeLayoutToView, which hands the current fader pointers to
// the panel and locks them if needed. Visibility is set for every layout-dependent control, shown
// or hidden, so nothing of the previous layout is left behind.
void OutputItemViewSubController::applyLayout(Layout layout)
{
    showValueText(layout);
    if (layout == Layout::Color || layout == Layout::Sound) {
        startColorSubView_->setColor(representedItem_->startColor());
        endColorSubView_->setColor(representedItem_->endColor());
    }
    makeFaders(layout);
    describeLayoutToView(layout);
    const bool xy = layout == Layout::XY;
    topMixerButton_->setVisible(xy);
    topMixerAudioButton_->setVisible(layout == Layout::Sound);
    for (View* colorOnly :
        std::initializer_list<View*>{topLeftMixerButton_, topRightMixerButton_, startColorSubView_, endColorSubView_})
        colorOnly->setVisible(layout == Layout::Color);
    valueLabelSmallImage_->setVisible(!xy);
    powerLabel_->setVisible(!xy);
    valueLabelLargeImage_->setVisible(xy);
    xyPowerLabel_->setVisible(xy);
}

// Reads the values back from the track, with 0 for a missing one. X/Y tracks write both values
// into the wide label, other layouts write the power into the small one.
void OutputItemViewSubController::showValueText(Layout layout)
{
    const bool raw = TrackValueDisplay::showsRawValues();
    if (layout == Layout::XY) {
        xyPowerLabel_->setText(TrackValueDisplay::xyText(
            representedItem_->xroughPower().value_or(0.0f), representedItem_->yroughPower().value_or(0.0f), raw));
        return;
    }
    powerLabel_->setText(TrackValueDisplay::levelText(representedItem_->power().value_or(0.0f), raw));
}

// The faders are made anew for every layout, faded while the track is blacked out; a faded
// fader still moves.
void OutputItemViewSubController::makeFaders(Layout layout)
{
    // All four slots are emptied first, so afterwards a slot is non-null just when the new layout
    // has that fader. Code elsewhere relies on this by testing the pointers.
    for (QPointer<QTXFader>* slot : {&slider_, &smSlider_, &xSlider_, &ySlider_}) {
        // A fader may be the one whose move led here: it goes once its signal has returned.
        if (QTXFader* old = *slot) {
            old->hide();
            old->deleteLater();
        }
        *slot = nullptr;
    }
    // The fader heights end at the same line above the value box. At 724 the tall one runs from 36
    // for 562 and the short ones from 84 for 514, both down to 598, with the box at 614. The X and
    // Y pair, 42 + 41 wide, covers the 83 of a single fader.
    const int h = view()->height();
    const TrackPtr& track = representedItem_;
    switch (layout) {
    case Layout::Level:
        makeFader(slider_, QRect(58, 36, 83, h - 162), kDetailLevelFaderType, 0, kPercentMaximum, kPercentMaximum,
            &OutputItemViewSubController::changePower);
        break;
    case Layout::Color:
    case Layout::Sound:
        makeFader(smSlider_, QRect(58, 84, 83, h - 210), kDetailShortFaderType, 0, kLevelMaximum, kLevelMiddle,
            &OutputItemViewSubController::changePower);
        break;
    case Layout::XY:
        makeFader(xSlider_, QRect(58, 84, 42, h - 210), kDetailXFaderType, 0, kPercentMaximum, kPercentMiddle,
            &OutputItemViewSubController::changeXValue);
        makeFader(ySlider_, QRect(100, 84, 41, h - 210), kDetailYFaderType, 0, kPercentMaximum, kPercentMiddle,
            &OutputItemViewSubController::changeYValue);
        break;
    }
    // Gives a fader the track's range and value as converted by TrackValueDisplay::faderSetting,
    // reading missing ones as 0. A null fader is skipped, so the calls below need not know the
    // layout.
    auto apply = [](QTXFader* fader, std::optional<float> low, std::optional<float> high, std::optional<float> value) {
        if (!fader)
            return;
        const auto setting
            = TrackValueDisplay::faderSetting(low.value_or(0.0f), high.value_or(0.0f), value.value_or(0.0f));
        fader->setMinimumValue(setting.minimum);
        fader->setMaximumValue(setting.maximum);
        fader->setValue(setting.value);
    };
    // At most one of the two exists; for an X/Y track both are null and the call does nothing.
    apply(slider_ ? slider_ : smSlider_, track->rangeLo(), track->rangeHi(), track->power());
    apply(ySlider_, track->yRangeLo(), track->yRangeHi(), track->yroughPower());
    apply(xSlider_, track->xRangeLo(), track->xRangeHi(), track->xroughPower());
}

QTXFader* OutputItemViewSubController::makeFader(QPointer<QTXFader>& slot, const QRect& frame, int faderType,
    float minimum, float maximum, float value, void (OutputItemViewSubController::*action)(QTXFader*))
{
    auto* fader = new QTXFader(frame, faderType, view());
    fader->setMinimumValue(minimum);
    fader->setMaximumValue(maximum);
    fader->setValue(value);
    fader->setContinuous(true);
    fader->setAutoresizingMask(Autoresizing::FlexibleHeight);
    // The fade is fixed when the fader is made, so a change of blackout needs a refresh to show on
    // the faders.
    fader->setAlpha(representedItem_->isBlackout() ? kFadedFaderAlpha : 1.0);
    connect(fader, &Control::valueChanged, this, [this, fader, action] { (this->*action)(fader); });
    // Qt keeps a child hidden when it is added to a parent that is already visible, as happens on
    // every later layout.
    fader->show();
    slot = fader;
    return fader;
}

// Safe to repeat: it sets both the learning and the normal look outright, so leaving learn mode
// takes the border, its radius and the touch block away again. Before the view is loaded there are
// no buttons to touch, hence the early return.
void OutputItemViewSubController::applyLearnLook()
{
    if (!isViewLoaded())
        return;
    const bool learning = isInLearnInputControlMode_;
    for (QTXFader* fader : {slider_.data(), smSlider_.data(), xSlider_.data(), ySlider_.data()}) {
        if (!fader)
            continue;
        fader->setUserInteractionEnabled(!learning);
        LayerBorder::set(fader, learning ? kLearnBorderColor : Qt::black, learning ? kLearnBorderWidth : 0,
            learning ? kFaderLearnRadius : 0);
    }
    for (Button* button : {topLeftMixerButton_, topRightMixerButton_, topMixerButton_, boButton_, soButton_}) {
        LayerBorder::set(button, learning ? kLearnBorderColor : Qt::black, learning ? kLearnBorderWidth : 0,
            learning ? kButtonLearnRadius : 0);
    }
    // "BO" and "SO" keep their touches: in learn mode they learn the track's commands.
    for (Button* button : {topLeftMixerButton_, topRightMixerButton_, topMixerButton_})
        button->setUserInteractionEnabled(!learning);
}

// Serves both the tall and the short fader. The fader's value is converted to the track's scale
// before it is stored, and the keypad gets the very text of the label so that the two agree.
void OutputItemViewSubController::changePower(QTXFader* fader)
{
    if (!isLocked_ && representedItem_) {
        const float level = TrackValueDisplay::trackValueFromFader(fader->value());
        representedItem_->setPower(level);
        powerLabel_->setText(TrackValueDisplay::levelText(level, TrackValueDisplay::showsRawValues()));
        if (TrackValueKeypadController* keypad = editors_.keypad())
            keypad->setFieldText(powerLabel_->text());
    }
    postFaderChange();
}

void OutputItemViewSubController::changeXValue(QTXFader* fader)
{
    if (!isLocked_ && representedItem_) {
        representedItem_->setXroughPower(TrackValueDisplay::trackValueFromFader(fader->value()));
        // The label shows X and Y together, so it is rebuilt from the track after the new X has
        // been stored. changeYValue does the same for Y.
        showValueText(Layout::XY);
        if (TrackValueKeypadController* keypad = editors_.keypad())
            keypad->followAxis(TrackValueKeypad::Kind::X);
    }
    postFaderChange();
}

void OutputItemViewSubController::changeYValue(QTXFader* fader)
{
    if (!isLocked_ && representedItem_) {
        representedItem_->setYroughPower(TrackValueDisplay::trackValueFromFader(fader->value()));
        showValueText(Layout::XY);
        if (TrackValueKeypadController* keypad = editors_.keypad())
            keypad->followAxis(TrackValueKeypad::Kind::Y);
    }
    postFaderChange();
}

void OutputItemViewSubController::postFaderChange()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The first notification carries the track whose value moved; the second names no object.
    center.post(NotificationName::OutputDataDidChangeFromFader, representedItem_);
    center.post(NotificationName::MarkSelectedEditableCueDirty);
}
