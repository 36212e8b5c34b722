#pragma once

#include "platform/uikit/ViewController.h"
#include "show/ShowTypes.h"
#include "widgets/QTXFader.h"

#include <QColor>
#include <QPointer>

class Button;
class ImageView;
class Label;
class MixerColorSwatchView;

// The left column of the track detail panel: one tall strip for the shown track with its
// value box, the fader or faders of its fixture type, the type's top buttons and the "BO" and
// "SO" buttons. The application side sets the track, its position and the track count and
// asks for a refresh; fader moves are written into the track unless the edited cue is locked.
class OutputItemViewSubController : public ViewController {
    Q_OBJECT
public:
    static constexpr double kFadedFaderAlpha = 0.66;
    static constexpr double kBlackoutAlpha = 0.5;

    explicit OutputItemViewSubController(QObject* parent = nullptr);

    const TrackPtr& representedItem() const { return representedItem_; }
    void setRepresentedItem(TrackPtr track) { representedItem_ = std::move(track); }
    int trackPos() const { return trackPos_; }
    void setTrackPos(int position) { trackPos_ = position; }
    int trackCount() const { return trackCount_; }
    void setTrackCount(int count) { trackCount_ = count; }
    bool isLocked() const { return isLocked_; }
    void setIsLocked(bool locked) { isLocked_ = locked; }
    bool isInLearnInputControlMode() const { return isInLearnInputControlMode_; }
    void setIsInLearnInputControlMode(bool learning);

    // Forgets the detail faders' cached looks (the panel may have a new size) and refreshes.
    void viewWillAppear(bool animated) override;
    // The track's name, buttons, blackout look and the layout of its fixture type.
    void updateTrackInfo();

    QTXFader* slider() const { return slider_; }
    QTXFader* smSlider() const { return smSlider_; }
    QTXFader* xSlider() const { return xSlider_; }
    QTXFader* ySlider() const { return ySlider_; }
    Label* powerLabel() const { return powerLabel_; }
    Label* xyPowerLabel() const { return xyPowerLabel_; }
    ImageView* valueLabelSmallImage() const { return valueLabelSmallImage_; }
    ImageView* valueLabelLargeImage() const { return valueLabelLargeImage_; }
    Button* topMixerButton() const { return topMixerButton_; }
    Button* topMixerAudioButton() const { return topMixerAudioButton_; }
    Button* topLeftMixerButton() const { return topLeftMixerButton_; }
    Button* topRightMixerButton() const { return topRightMixerButton_; }
    Button* boButton() const { return boButton_; }
    Button* soButton() const { return soButton_; }
    MixerColorSwatchView* startColorSubView() const { return startColorSubView_; }
    MixerColorSwatchView* endColorSubView() const { return endColorSubView_; }

    // Fader actions.
    void changePower(QTXFader* fader);
    void changeXValue(QTXFader* fader);
    void changeYValue(QTXFader* fader);

protected:
    void loadView() override;

private:
    enum class Layout { Level, Color, Sound, XY };

    void setupButtonsAndStates();
    void applyLayout(Layout layout);
    void showValueText(Layout layout);
    void makeFaders(Layout layout);
    QTXFader* makeFader(QPointer<QTXFader>& slot, const QRect& frame, int faderType, float minimum, float maximum,
        float value, void (OutputItemViewSubController::*action)(QTXFader*));
    void applyLearnLook();
    Button* makeTopButton(const QRect& frame, const QString& image, const QString& highlighted, int fontSize);
    Button* makeActionButton(const QRect& frame, const QString& title, const QString& selectedImage);
    Label* makePowerLabel(const QRect& frame);
    void postFaderChange();

    TrackPtr representedItem_;
    int trackPos_ = 0;
    int trackCount_ = 0;
    bool isLocked_ = false;
    bool isInLearnInputControlMode_ = false;
    QPointer<QTXFader> slider_;
    QPointer<QTXFader> smSlider_;
    QPointer<QTXFader> xSlider_;
    QPointer<QTXFader> ySlider_;
    Label* powerLabel_ = nullptr;
    Label* xyPowerLabel_ = nullptr;
    ImageView* valueLabelSmallImage_ = nullptr;
    ImageView* valueLabelLargeImage_ = nullptr;
    Button* topMixerButton_ = nullptr;
    Button* topMixerAudioButton_ = nullptr;
    Button* topLeftMixerButton_ = nullptr;
    Button* topRightMixerButton_ = nullptr;
    Button* boButton_ = nullptr;
    Button* soButton_ = nullptr;
    MixerColorSwatchView* startColorSubView_ = nullptr;
    MixerColorSwatchView* endColorSubView_ = nullptr;
};
