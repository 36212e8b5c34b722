#pragma once

#include "mixer/AccelerometerSteering.h"
#include "mixer/FocusPadModel.h"
#include "platform/foundation/Topic.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/View.h"
#include "widgets/BusyLoadingView.h"

#include <QLatin1String>
#include <QPointer>

#include <functional>
#include <memory>

class AccelerometerSource;
class Button;
class FocusControlDelegate;
class FocusGridView;
class Label;
class TripleStateUIButton;

// The X/Y focus pad (320 × 400): the grid, the X/Y readout, the lock, inversion and style
// buttons and the target button (tap: re-centre; hold: tilt steering, when the machine has an
// accelerometer). OK and Cancel lie just below that frame: a host that answers them shows
// them by giving the pad kConfirmingFrame; in kFrame they are cut off and out of reach.
// Changes go to its host through the model.
class FocusControlView : public View {
    Q_OBJECT
public:
    static constexpr QRect kFrame{0, 0, 320, 400};
    static constexpr QRect kConfirmingFrame{0, 0, 320, 452};
    static constexpr QRect kGridFrame{15, 43, 290, 290};
    static constexpr double kSteeringHoldSeconds = 0.75;
    static constexpr double kRecentreLimitSeconds = 1.33;
    static constexpr int kActionBarHeight = 62;
    static constexpr int kClosedActionBarHeight = 78;
    static constexpr QRect kBusyFrame{112, 122, 96, 96};
    static constexpr double kBusyFadeInSeconds = 0.15;
    static constexpr double kBusyFadeOutSeconds = 0.75;
    static constexpr double kBarCloseSeconds = 0.25;
    static constexpr Topic<NoPayload> kTurnOnAccelerometer{"TurnOnAccelerometerNotification"};
    static constexpr Topic<NoPayload> kTurnOffAccelerometer{"TurnOffAccelerometerNotification"};
    using OrientationSource = std::function<int()>;

    // `accelerometer` may be null or unavailable: then holding the target button only
    // re-centres, as a tap does.
    FocusControlView(const TrackPtr& track, FocusControlDelegate* delegate, AccelerometerSource* accelerometer,
        OrientationSource orientation, QWidget* parent = nullptr);
    ~FocusControlView() override;

    FocusPadModel& model() { return *model_; }
    const TrackPtr& representedItem() const { return model_->representedItem(); }

    // Reloads from the track and redraws.
    void reload();
    // Ends steering; nothing when it is off.
    void closeAccelerometer();
    bool inAccelerometerMode() const { return steering_.isOn(); }

    FocusGridView* gridView() const { return gridView_; }
    Button* okButton() const { return okButton_; }
    Button* cancelButton() const { return cancelButton_; }
    TripleStateUIButton* lockButton() const { return lockButton_; }
    Button* invXButton() const { return invXButton_; }
    Button* invYButton() const { return invYButton_; }
    Button* normButton() const { return normButton_; }
    Button* scrubButton() const { return scrubButton_; }
    Button* targetButton() const { return targetButton_; }
    View* actionView() const { return actionView_; }
    BusyLoadingView* busyView() const { return busyView_; }
    // The readout as drawn: "X/Y Values" and the "%i / %i" numbers.
    QString valuesText() const;

protected:
    void draw(QPainter& painter) override;

private:
    void buildButtons();
    Button* smallButton(const QRect& frame, const QString& normal, const QString& second, const QString& title);
    void showButtonStates();
    void targetTouchDown();
    void resetPosition();
    void startAccelerometerMetering();
    void accelerate(const AccelerometerSteering::Sample& sample);
    void showActionBar();
    void fadeOutBusyView();

    std::unique_ptr<FocusPadModel> model_;
    AccelerometerSource* accelerometer_ = nullptr;
    OrientationSource orientation_;
    AccelerometerSteering steering_;
    HoldWatcher holdWatcher_{kSteeringHoldSeconds};
    FocusGridView* gridView_ = nullptr;
    Button* okButton_ = nullptr;
    Button* cancelButton_ = nullptr;
    TripleStateUIButton* lockButton_ = nullptr;
    Button* invXButton_ = nullptr;
    Button* invYButton_ = nullptr;
    Button* normButton_ = nullptr;
    Button* scrubButton_ = nullptr;
    Button* targetButton_ = nullptr;
    QPointer<View> actionView_;
    QPointer<BusyLoadingView> busyView_;
};
