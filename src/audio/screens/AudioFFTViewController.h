#pragma once

#include "audio/screens/AudioFFTOGLESView.h"
#include "platform/uikit/ViewController.h"

#include <QPointer>
#include <QString>

#include <array>

class Button;
class Label;
class QTXCustomUITextField;
class Slider;

// The audio tool: the spectrum with its selection box above a control strip with the
// calculate modes (Average, Peak, Trigger), the decay modes (Linear, Exponential, Instant,
// No Decay), the decay amount and the Boost and Smooth sliders. Each opening starts with every
// setting at 0; the choices live only while the tool is open.
class AudioFFTViewController : public ViewController {
public:
    static constexpr QSize kSize{320, 400};
    static constexpr int kSpectrumHeight = 244;
    enum CalculateMode { Average = 0, Peak = 1, Trigger = 2 };
    enum DecayMode { Linear = 0, Exponential = 1, Instant = 2, NoDecay = 3 };

    explicit AudioFFTViewController(AudioFFTOGLESView::LevelSource levels = {}, QObject* parent = nullptr);

    AudioFFTOGLESView* audioGLView() const { return audioGLView_; }
    int calculateMode() const { return calculateMode_; }
    void setCalculateMode(int mode) { calculateMode_ = mode; }
    int decayMode() const { return decayMode_; }
    void setDecayMode(int mode) { decayMode_ = mode; }
    float decayAmount() const { return decayAmount_; }
    void setDecayAmount(float amount) { decayAmount_ = amount; }
    float boostAmount() const { return boostAmount_; }
    void setBoostAmount(float amount) { boostAmount_ = amount; }
    float smoothAmount() const { return smoothAmount_; }
    void setSmoothAmount(float amount) { smoothAmount_ = amount; }

    QSize contentSizeForViewInPopover() const override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The controls, for tests and pictures.
    Button* calculateButton(int mode) const { return calculateButtons_.at(mode); }
    Button* decayButton(int mode) const { return decayButtons_.at(mode); }
    Slider* boostSlider() const { return boostSlider_; }
    Slider* smoothSlider() const { return smoothSlider_; }
    Label* modeLabel() const { return modeLabel_; }
    Label* decayTypeLabel() const { return decayTypeLabel_; }
    Label* boostValueLabel() const { return boostValueLabel_; }
    Label* smoothValueLabel() const { return smoothValueLabel_; }
    QTXCustomUITextField* decayAmountField() const { return decayAmountField_; }

    // A label of the control strip: centred, bold 11, white with a black shadow.
    static Label* labelWithFrame(const QRect& frame, const QString& title, QWidget* parent);

protected:
    void loadView() override;

private:
    void buildSliders(View* strip);
    void buildModeButtons(View* strip);
    void buildLabels(View* strip);
    void buildDecayAmountField(View* strip);
    void reloadCalculateModeButtons();
    void reloadDecayModeButtons();

    AudioFFTOGLESView::LevelSource levels_;
    QPointer<AudioFFTOGLESView> audioGLView_;
    std::array<Button*, 3> calculateButtons_{};
    std::array<Button*, 4> decayButtons_{};
    Slider* boostSlider_ = nullptr;
    Slider* smoothSlider_ = nullptr;
    Label* modeLabel_ = nullptr;
    Label* decayTypeLabel_ = nullptr;
    Label* boostValueLabel_ = nullptr;
    Label* smoothValueLabel_ = nullptr;
    QTXCustomUITextField* decayAmountField_ = nullptr;
    float decayAmount_ = 0;
    float boostAmount_ = 0;
    float smoothAmount_ = 0;
    int decayMode_ = Linear;
    int calculateMode_ = Average;
};
