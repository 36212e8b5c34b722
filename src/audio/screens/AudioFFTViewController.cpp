/*
 * Builds and runs the panel under the spectrum: mode buttons, sliders, an amount field and their
 * labels. loadView creates the widgets with starting values, and viewWillAppear then overwrites
 * these from the controller's members and starts the animation, which viewWillDisappear stops. A
 * press on a mode button stores the mode and repaints its row through reloadModeButtons, while a
 * slider's handler refreshes the number beside it. The widget pointers are set during loadView, so
 * whatever uses them has to come after it.
 */
#include "audio/screens/AudioFFTViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ShadowedLabel.h"
#include "platform/uikit/Slider.h"
#include "widgets/QTXCustomUITextField.h"

#include <QColor>

namespace {
constexpr int kControlsHeight = 156;
const QColor kControlsColour = QColor::fromRgbF(0.0666f, 0.0705f, 0.0862f, 1.0f);
const QColor kDecayFieldTextColour = QColor::fromRgbF(0.24f, 0.4f, 1.0f, 1.0f);
constexpr float kSliderMaximum = 10.0f;
constexpr float kSliderStart = 2.0f;
constexpr int kSliderCap = 10;
constexpr double kLabelFontSize = 11;
constexpr QPointF kLabelShadowOffset{0, -1};
constexpr double kCaptionFontSize = 12;
constexpr double kValueFontSize = 14;
constexpr float kDecayFieldInset = 6;

enum Position { Left, Middle, Right };

// `position` picks the image for an end or the middle of a row, and `name` is the key for the
// localised label. Frames in a row abut: 10 + 33 = 43, and 43 + 34 = 77.
struct ModeButton {
    QRect frame;
    Position position;
    const char* name;
};
// Button frames, positions and names by mode number.
const std::array<ModeButton, 3> kCalculateModes{{
    {{10, 21, 33, 30}, Left, "Average"},
    {{43, 21, 34, 30}, Middle, "Peak"},
    {{77, 21, 33, 30}, Right, "Trigger"},
}};
// The index is the mode number handed to setDecayMode, so changing the order changes what each
// button selects.
const std::array<ModeButton, 4> kDecayModes{{
    {{120, 21, 33, 30}, Left, "Linear"},
    {{153, 21, 34, 30}, Middle, "Exponential"},
    {{187, 21, 34, 30}, Middle, "Instant"},
    {{221, 21, 33, 30}, Right, "No Decay"},
}};

// Left with "grey" gives "audiotool_button_left_grey.png"; Middle with a null colour gives
// "audiotool_button_middle.png", the unselected look. kPositions must keep the order of Position,
// whose value indexes it.
QString buttonImageName(Position position, const char* colour)
{
    static const char* const kPositions[] = {"left", "middle", "right"};
    QString name = QStringLiteral("audiotool_button_%1").arg(QLatin1String(kPositions[position]));
    if (colour)
        name += QLatin1Char('_') + QLatin1String(colour);
    return name + QStringLiteral(".png");
}

QString oneDecimal(float value)
{
    return QString::asprintf("%.1f", static_cast<double>(value));
}

// Shows one button of a row as selected by first giving them all the plain image and then
// colouring the chosen one, so the previous choice need not be known. The shared N makes the
// compiler reject a row whose buttons and modes differ in number.
template <std::size_t N>
void reloadModeButtons(const std::array<Button*, N>& buttons, const std::array<ModeButton, N>& modes, int mode,
    const char* colour, Label* label)
{
    for (std::size_t index = 0; index < N; ++index)
        buttons[index]->setBackgroundImage(Image::named(buttonImageName(modes[index].position, nullptr)));
    // A mode outside the row leaves every button plain and the label with its old text.
    if (mode < 0 || mode >= static_cast<int>(N))
        return;
    buttons[mode]->setBackgroundImage(Image::named(buttonImageName(modes[mode].position, colour)));
    label->setText(LocalizedStrings::localizedString(QLatin1String(modes[mode].name)));
}
} // namespace

AudioFFTViewController::AudioFFTViewController(AudioFFTOGLESView::LevelSource levels, QObject* parent)
    : ViewController(parent)
    , levels_(std::move(levels))
{
}

QSize AudioFFTViewController::contentSizeForViewInPopover() const
{
    // The view keeps the size it is built with.
    return kSize;
}

// Gives the look common to the panel's labels; the label is returned so that callers can change
// its alignment and font or keep it for later updates.
Label* AudioFFTViewController::labelWithFrame(const QRect& frame, const QString& title, QWidget* parent)
{
    auto* label = new ShadowedLabel(frame, parent);
    label->setShadow(Qt::black, kLabelShadowOffset);
    label->setText(title);
    label->setTextAlignment(Qt::AlignCenter);
    label->setFont(Fonts::boldSystem(kLabelFontSize));
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

void AudioFFTViewController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kSize));
    root->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    root->setBackgroundColor(Qt::transparent);
    audioGLView_ = new AudioFFTOGLESView(QRect(0, 0, kSize.width(), kSpectrumHeight), root);
    audioGLView_->setAutoresizingMask(Autoresizing::FlexibleTopMargin);
    // setLevelSource takes its argument by value, so levels_ keeps its own copy for another
    // loadView.
    audioGLView_->setLevelSource(levels_);

    auto* strip = new View(QRect(0, kSpectrumHeight, kSize.width(), kControlsHeight), root);
    strip->setAutoresizingMask(Autoresizing::FlexibleTopMargin);
    strip->setBackgroundColor(kControlsColour);
    // The pattern is created before the controls because Qt stacks later siblings on top; built
    // last, it would cover them.
    auto* pattern = new ImageView(Image::named(QStringLiteral("audio_control_bg.png")), strip);
    pattern->setFrame(strip->bounds());
    buildSliders(strip);
    buildModeButtons(strip);
    buildDecayAmountField(strip);
    buildLabels(strip);
    // The root is handed over once the whole tree stands.
    setView(root);
}

void AudioFFTViewController::buildSliders(View* strip)
{
    // The starting value is set here, before the handlers are connected below. That order matters,
    // because the value labels they write to are not created until buildLabels runs.
    const auto makeSlider = [strip](const QRect& frame) {
        auto* slider = new Slider(frame, strip);
        slider->setBackgroundColor(Qt::transparent);
        slider->setMinimumValue(0);
        slider->setMaximumValue(kSliderMaximum);
        slider->setContinuous(true);
        slider->setValue(kSliderStart);
        slider->setMinimumTrackImage(
            Image::named(QStringLiteral("slider_iphone_small_max.png")).stretchable(kSliderCap, 0));
        slider->setMaximumTrackImage(
            Image::named(QStringLiteral("slider_iphone_small_min.png")).stretchable(kSliderCap, 0));
        const Image knob = Image::named(QStringLiteral("slider_iphone_small_knob.png"));
        slider->setThumbImage(knob, Button::Normal);
        slider->setThumbImage(knob, Button::Highlighted);
        return slider;
    };
    boostSlider_ = makeSlider({20, 90, 130, 30});
    smoothSlider_ = makeSlider({170, 90, 130, 30});
    // With `this` as context, Qt drops the connection when the controller is destroyed, so the
    // lambda cannot run on a dead object.
    connect(boostSlider_, &Control::valueChanged, this,
        [this] { boostValueLabel_->setText(oneDecimal(boostSlider_->value())); });
    connect(smoothSlider_, &Control::valueChanged, this,
        [this] { smoothValueLabel_->setText(oneDecimal(smoothSlider_->value())); });
}

void AudioFFTViewController::buildModeButtons(View* strip)
{
    // The button with firstSelected starts in its row's colour, the others plain. The highlighted
    // image is coloured for each of them, so a pressed button already looks chosen.
    const auto makeButton = [strip](const ModeButton& mode, int tag, const char* colour, bool firstSelected) {
        auto* button = new Button(mode.frame, strip);
        button->setTag(tag);
        button->setContentHorizontalAlignment(Button::Alignment::Center);
        button->setContentVerticalAlignment(Button::Alignment::Center);
        button->setBackgroundImage(Image::named(buttonImageName(mode.position, firstSelected ? colour : nullptr)));
        button->setBackgroundImage(Image::named(buttonImageName(mode.position, colour)), Button::Highlighted);
        return button;
    };
    for (int mode = 0; mode < static_cast<int>(kCalculateModes.size()); ++mode) {
        calculateButtons_[mode] = makeButton(kCalculateModes[mode], mode, "grey", mode == Average);
        // The mode is captured by value, since the loop variable is gone by the time a button is
        // pressed. It is set before the reload, which reads the stored mode to choose the button
        // to colour.
        connect(calculateButtons_[mode], &Control::touchDown, this, [this, mode] {
            setCalculateMode(mode);
            reloadCalculateModeButtons();
        });
    }
    for (int mode = 0; mode < static_cast<int>(kDecayModes.size()); ++mode) {
        // "blue" here must match the colour in reloadDecayModeButtons, or the row would change its
        // look after the first reload; the same goes for "grey" above.
        decayButtons_[mode] = makeButton(kDecayModes[mode], mode, "blue", mode == Linear);
        connect(decayButtons_[mode], &Control::touchDown, this, [this, mode] {
            setDecayMode(mode);
            reloadDecayModeButtons();
        });
    }
}

void AudioFFTViewController::buildDecayAmountField(View* strip)
{
    // The field spans 267 to 307 and the "Amount" label under it 260 to 314, so both are centred
    // on 287.
    decayAmountField_ = new QTXCustomUITextField(QRect(267, 20, 40, 29), strip);
    decayAmountField_->setTextColor(kDecayFieldTextColour);
    decayAmountField_->setBackgroundImage(Image::named(QStringLiteral("mini_lcd_window.png")));
    decayAmountField_->setBackgroundColor(Qt::transparent);
    decayAmountField_->setFont(Fonts::boldSystem(kValueFontSize));
    decayAmountField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    decayAmountField_->setKeyboardType(TextField::KeyboardType::NumberPad);
    decayAmountField_->setAlignment(Qt::AlignCenter);
    // A starting text; viewWillAppear replaces it with decayAmount_ to one decimal.
    decayAmountField_->setText(QStringLiteral("1"));
    decayAmountField_->setTextOffset(kDecayFieldInset);
}

void AudioFFTViewController::buildLabels(View* strip)
{
    const auto text = &LocalizedStrings::localizedString;
    // Each of these two labels is as wide as the button row above it: 33 + 34 + 33 = 100 here, and
    // 33 + 34 + 34 + 33 = 134 for the decay modes.
    modeLabel_ = labelWithFrame({10, 50, 100, 30}, text(QStringLiteral("Average")), strip);
    decayTypeLabel_ = labelWithFrame({120, 50, 134, 30}, text(QStringLiteral("Linear Decay")), strip);
    labelWithFrame({260, 50, 54, 30}, text(QStringLiteral("Amount")), strip);
    // Captions never change after this, so the lambda returns nothing; the one for values returns
    // its label, which the slider handlers and viewWillAppear write to.
    const auto caption = [&](const QRect& frame, const QString& title) {
        Label* label = labelWithFrame(frame, text(title), strip);
        label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFont(Fonts::boldSystem(kCaptionFontSize));
    };
    const auto value = [&](const QRect& frame) {
        Label* label = labelWithFrame(frame, oneDecimal(kSliderStart), strip);
        label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(Fonts::boldSystem(kValueFontSize));
        return label;
    };
    caption({24, 118, 90, 30}, QStringLiteral("Boost"));
    boostValueLabel_ = value({116, 117, 30, 30});
    caption({174, 117, 90, 30}, QStringLiteral("Smooth"));
    smoothValueLabel_ = value({268, 117, 30, 30});
}

void AudioFFTViewController::viewWillAppear(bool)
{
    // Asked for first so that the widgets exist: the lines below use pointers that loadView sets.
    view();
    audioGLView_->startAnimation();
    smoothValueLabel_->setText(oneDecimal(smoothAmount_));
    boostValueLabel_->setText(oneDecimal(boostAmount_));
    decayAmountField_->setText(oneDecimal(decayAmount_));
    // The labels already hold these amounts; should setting a slider run its handler, that writes
    // the same text again.
    boostSlider_->setValue(boostAmount_);
    smoothSlider_->setValue(smoothAmount_);
    // Replaces the images and texts from the build with those of the stored modes, which may
    // differ from the first ones by now.
    reloadCalculateModeButtons();
    reloadDecayModeButtons();
}

void AudioFFTViewController::viewWillDisappear(bool)
{
    // The pointer may still be null if the view was never loaded.
    if (audioGLView_)
        audioGLView_->stopAnimation();
}

void AudioFFTViewController::reloadCalculateModeButtons()
{
    // The label gets the localised name of the mode, and the button at index calculateMode_ the
    // grey image.
    reloadModeButtons(calculateButtons_, kCalculateModes, calculateMode_, "grey", modeLabel_);
}

void AudioFFTViewController::reloadDecayModeButtons()
{
    reloadModeButtons(decayButtons_, kDecayModes, decayMode_, "blue", decayTypeLabel_);
}
