#pragma once

#include "mixer/MixerColumnTouches.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"
#include "show/ShowTypes.h"

#include <QMetaObject>

#include <optional>

class Button;
class ImageView;
class Label;
class MixerColorSwatchView;
class MixerView;
class QTXFader;

// One column of the mixer: the strip that shows and edits one track. It builds its controls
// once and shows the set of its control type; the mixer pushes the track's name, values,
// colours and ranges into it. Fader moves are written into the track while the column has a
// delegate and is not locked, and are always announced with "OutputDataDidChangeFromFader".
// Notifications about the column carry it as a QObject*.
class MixerDetailView : public View {
    Q_OBJECT
    Q_PROPERTY(bool isInLearnInputControlMode READ isInLearnInputControlMode)
public:
    static constexpr int kWidth = 128;
    enum ControlType { SingleFader = 0, ColorFader = 1, XYFaders = 2, SoundFader = 3 };

    // A column of control type 0 with the delete badge hidden.
    explicit MixerDetailView(const QRect& frame, QWidget* parent = nullptr);

    int mixerControlType() const { return mixerControlType_; }
    // Shows the controls of the type; a type outside 0..3 is stored and changes nothing else.
    void setMixerControlType(int type);

    const TrackPtr& representedItem() const { return representedItem_; }
    void setRepresentedItem(TrackPtr track) { representedItem_ = std::move(track); }
    MixerView* delegate() const { return delegate_; }
    void setDelegate(MixerView* delegate) { delegate_ = delegate; }

    bool isLocked() const { return isLocked_; }
    // Locked faders keep their value on touches but still report them.
    void setIsLocked(bool locked);
    // Cleared while the track is blacked out: the value boxes dim.
    bool isTrackEnabled() const { return isEnabled_; }
    void setIsEnabled(bool enabled);
    bool isInEditMode() const { return isInEditMode_; }
    // Edit mode shows the delete badge and makes the faders and top buttons inert.
    void setIsInEditMode(bool editing);
    bool isInLearnInputControlMode() const { return isInLearnInputControlMode_; }
    // Learn mode makes the faders and top buttons inert and marks them with a yellow border.
    void setIsInLearnInputControlMode(bool learning);

    bool isGroupType() const { return isGroupType_; }
    void setIsGroupType(bool grouped);
    bool groupStart() const { return groupStart_; }
    // YES also clears groupEnd.
    void setGroupStart(bool start);
    bool groupEnd() const { return groupEnd_; }
    // YES also clears groupStart.
    void setGroupEnd(bool end);
    bool groupSolo() const { return groupSolo_; }
    void setGroupSolo(bool solo) { groupSolo_ = solo; }
    bool groupBreak() const { return groupBreak_; }
    void setGroupBreak(bool groupBreak) { groupBreak_ = groupBreak; }
    bool groupSoloBreak() const { return groupSoloBreak_; }
    void setGroupSoloBreak(bool soloBreak) { groupSoloBreak_ = soloBreak; }

    // The level last pushed by the mixer; the column itself never reads it.
    std::optional<float> power() const { return power_; }
    void setPower(std::optional<float> power) { power_ = power; }
    bool isDragged() const { return isDragged_; }
    void setIsDragged(bool dragged) { isDragged_ = dragged; }

    QTXFader* slider() const { return slider_; }
    QTXFader* colorSlider() const { return colorSlider_; }
    QTXFader* xSlider() const { return xSlider_; }
    QTXFader* ySlider() const { return ySlider_; }
    Label* powerLabel() const { return powerLabel_; }
    Label* nameLabel() const { return nameLabel_; }
    // The track's name on the note, smaller when a long one needs it.
    void showName(const QString& name);
    ImageView* postItView() const { return postItView_; }
    ImageView* powerLabelView() const { return powerLabelView_; }
    ImageView* xyPowerLabelView() const { return xyPowerLabelView_; }
    Button* deleteButton() const { return deleteButton_; }
    Button* topLeftMixerButton() const { return topLeftMixerButton_; }
    Button* topRightMixerButton() const { return topRightMixerButton_; }
    Button* topMixerButton() const { return topMixerButton_; }
    MixerColorSwatchView* startColorSubView() const { return startColorSubView_; }
    MixerColorSwatchView* endColorSubView() const { return endColorSubView_; }

    // Fader actions: write the moved value into the track and announce the change.
    void changePower(QTXFader* fader);
    void changeLeftPower(QTXFader* fader);
    void changeRightPower(QTXFader* fader);
    // Button actions.
    void topLeftButtonAction();
    void topRightButtonAction();
    void topButtonAction();
    void topButtonAudioAction();
    void deleteAction();

    // Outside learn mode only the bottom strip of the column (name note and value box) takes
    // touches; the rest go on to the views behind the mixer.
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;
    MixerColumnTouches& touchHandling() { return touches_; }

    // The pressed looks of the name note, the value box and the wide X/Y value box.
    void showNoteTouched(bool touched);
    void showValueBoxTouched(bool touched);
    void showWideValueBoxTouched(bool touched);

protected:
    void draw(QPainter& painter) override;

private:
    bool requestLearn(const QPoint& point);
    void addPostIt(int height);
    void addPowerBox(int height);
    void addXYPowerBox(int height);
    void createSliderControl(int height);
    void createColorSliderControl(int height);
    void createLeftSliderControl(int height);
    void createRightSliderControl(int height);
    QTXFader* makeFader(const QRect& frame, int faderType, float maximum, float value);
    Button* makeTopButton(const QRect& frame, const Image& normal, const Image& highlighted);
    void setTopButtonAction(void (MixerDetailView::*action)());
    void setControlsTakeTouches(bool take);
    bool writesIntoTrack() const;
    void rewriteXYText();
    void postFaderChange();
    void drawGroupEdges(QPainter& painter);
    void drawMaskedShadows(QPainter& painter, const QRectF& maskRect, bool left, bool right);

    QTXFader* slider_ = nullptr;
    Label* powerLabel_ = nullptr;
    Label* nameLabel_ = nullptr;
    std::optional<float> power_;
    Button* deleteButton_ = nullptr;
    TrackPtr representedItem_;
    MixerView* delegate_ = nullptr;
    bool isInEditMode_ = false;
    bool isInLearnInputControlMode_ = false;
    bool isEnabled_ = false;
    ImageView* postItView_ = nullptr;
    ImageView* powerLabelView_ = nullptr;
    bool isGroupType_ = false;
    bool groupStart_ = false;
    bool groupEnd_ = false;
    bool groupSolo_ = false;
    bool groupBreak_ = false;
    bool groupSoloBreak_ = false;
    int mixerControlType_ = SingleFader;
    Button* topLeftMixerButton_ = nullptr;
    Button* topRightMixerButton_ = nullptr;
    Button* topMixerButton_ = nullptr;
    QMetaObject::Connection topMixerButtonAction_;
    MixerColorSwatchView* startColorSubView_ = nullptr;
    MixerColorSwatchView* endColorSubView_ = nullptr;
    QTXFader* colorSlider_ = nullptr;
    QTXFader* xSlider_ = nullptr;
    QTXFader* ySlider_ = nullptr;
    ImageView* xyPowerLabelView_ = nullptr;
    Image gradientMaskImage_;
    bool isDragged_ = false;
    bool isLocked_ = false;
    MixerColumnTouches touches_;
};
