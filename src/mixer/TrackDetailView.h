#pragma once

#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"
#include "show/ShowTypes.h"
#include "widgets/QTXFader.h"

#include <QPointer>

// The track detail panel's view. A tap ending on its value box asks for the value keypad (the
// level, or X or Y by the half of the X/Y box); in MIDI learn mode a touch on one of the
// panel's controls asks for that control's learn pop-up instead.
class TrackDetailView : public View {
    Q_OBJECT
public:
    // What the value box shows: one value (0) or X and Y side by side (1).
    enum LabelType { SingleValue = 0, XYValues = 1 };
    // The layout the panel chose: level, colour, X/Y, sound.
    enum MixerControlType { LevelControl = 0, ColorControl = 1, XYControl = 2, SoundControl = 3 };

    using View::View;

    // The panel's track, named in the learn requests.
    const TrackPtr& representedItem() const { return representedItem_; }
    void setRepresentedItem(TrackPtr track) { representedItem_ = std::move(track); }
    Label* powerLabel() const { return powerLabel_; }
    void setPowerLabel(Label* label) { powerLabel_ = label; }
    int labelType() const { return labelType_; }
    void setLabelType(int type) { labelType_ = type; }
    ImageView* powerImageSmallView() const { return powerImageSmallView_; }
    void setPowerImageSmallView(ImageView* view) { powerImageSmallView_ = view; }
    ImageView* powerImageLargeView() const { return powerImageLargeView_; }
    void setPowerImageLargeView(ImageView* view) { powerImageLargeView_ = view; }
    bool isInLearnInputControlMode() const { return isInLearnInputControlMode_; }
    void setIsInLearnInputControlMode(bool learning) { isInLearnInputControlMode_ = learning; }
    QTXFader* slider() const { return slider_; }
    void setSlider(QTXFader* fader) { slider_ = fader; }
    QTXFader* smSlider() const { return smSlider_; }
    void setSmSlider(QTXFader* fader) { smSlider_ = fader; }
    QTXFader* xSlider() const { return xSlider_; }
    void setXSlider(QTXFader* fader) { xSlider_ = fader; }
    QTXFader* ySlider() const { return ySlider_; }
    void setYSlider(QTXFader* fader) { ySlider_ = fader; }
    Button* topMixerButton() const { return topMixerButton_; }
    void setTopMixerButton(Button* button) { topMixerButton_ = button; }
    Button* topLeftMixerButton() const { return topLeftMixerButton_; }
    void setTopLeftMixerButton(Button* button) { topLeftMixerButton_ = button; }
    Button* topRightMixerButton() const { return topRightMixerButton_; }
    void setTopRightMixerButton(Button* button) { topRightMixerButton_ = button; }
    int mixerControlType() const { return mixerControlType_; }
    void setMixerControlType(int type) { mixerControlType_ = type; }

    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

private:
    void postLearnRequest(const QPointF& point);
    void showPressedValueBox(bool pressed);

    TrackPtr representedItem_;
    QPointer<Label> powerLabel_;
    int labelType_ = SingleValue;
    QPointer<ImageView> powerImageSmallView_;
    QPointer<ImageView> powerImageLargeView_;
    bool isInLearnInputControlMode_ = false;
    QPointer<QTXFader> slider_;
    QPointer<QTXFader> smSlider_;
    QPointer<QTXFader> xSlider_;
    QPointer<QTXFader> ySlider_;
    QPointer<Button> topMixerButton_;
    QPointer<Button> topLeftMixerButton_;
    QPointer<Button> topRightMixerButton_;
    int mixerControlType_ = LevelControl;
};
