#pragma once

#include "patch/OutputChannelsTypeViewController.h"
#include "patch/ShakeDetector.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"
#include "show/ShowTypes.h"
#include "widgets/QTXTouchStrip.h"

#include <QKeyCombination>
#include <QPointer>

#include <memory>

class AlertScreen;
class BarButtonItem;
class Button;
class GridView;
class Label;
class OutputChannelsLayoutTypeViewController;
class OutputChannelsSaveViewSubController;

// The full-page editor of one track's channel map: the 30-box grid with its page arrows,
// touch strip and clear button, the track type row, a slide-up action menu (Next, Offset &
// Multiply) and "Save..." to save the track as a fixture file. The grid shares the track's
// channels, and its first channel is the track's start channel. Shaking (or its key on a
// desktop) asks to clear the map; while a panel field is typed, a Done key commits it.
class OutputChannelsViewSubController : public ViewController,
                                        private TouchStripDelegate,
                                        private TextFieldDelegate,
                                        private AlertViewDelegate,
                                        private OutputChannelsTypeDelegate {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 416};
    static constexpr int kNumberOfChannels = 512;
    static constexpr int kActionMenuHeight = 80;
    // A desktop has no accelerometer: this key shakes the page.
    static constexpr QKeyCombination kShakeKey{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backspace};

    static Button* confirmButtonWithFrame(const QRect& frame, View* parent);
    static Button* channelClearButtonWithFrame(const QRect& frame, View* parent);
    static Button* rightArrowButtonWithFrame(const QRect& frame, View* parent);
    static Button* leftArrowButtonWithFrame(const QRect& frame, View* parent);
    static Button* createActionButtonWithFrame(const QRect& frame, View* parent);
    static Label* labelWithFrame(const QRect& frame, View* parent);

    explicit OutputChannelsViewSubController(AlertScreen& alerts, QObject* parent = nullptr);
    ~OutputChannelsViewSubController() override;

    void setRepresentedObject(const TrackPtr& track) { representedObject_ = track; }
    TrackPtr representedObject() const { return representedObject_; }
    GridView* gridView();
    Label* typeLabel() const { return typeLabel_; }
    bool isActionMenuShowing() const { return actionPopupShowing_; }
    bool isOffsetMultiplyShowing() const { return alignMultiplyView_ != nullptr; }
    TextField* startChannelField() const { return startChannelField_; }
    TextField* numFixturesField() const { return numFixturesField_; }
    OutputChannelsSaveViewSubController* saveViewController() const { return saveViewController_.get(); }
    Button* numPadDoneButton() const;

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void pageForward();
    void pageBackward();
    void clearChannels();
    void action();
    void nextAction();
    void offsetMultiply();
    void okAction();
    void cancelAction();
    void showSave();
    void channelLayoutTypeViewWillAppear();
    void touchStripWipedRight(QTXTouchStrip* strip) override;
    void touchStripWipedLeft(QTXTouchStrip* strip) override;
    bool textFieldShouldReturn(TextField* field) override;
    // The Done key: commits the panel field being typed, the start channel first.
    void endKeyboardInput();
    void accelerometerDidAccelerate(const ShakeDetector::Acceleration& acceleration);
    // One desktop shake: a jolt there and back.
    void shake();

protected:
    void loadView() override;

private:
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    void setChannelType(const std::shared_ptr<KVDMXChannel>& channel, int row, int value) override;
    void buildControls(View* parent);
    void buildActionMenu(View* root);
    void buildDoneKey(View* root);
    void showDoneKey(QWidget* focused);
    void showGridStart(int start);
    void scrollGridTo(int start);
    void setViewMovedUp(bool up);
    void updateTypeLabel();
    void checkForOutputEnabled();
    void channelTypeDialogue(int channel);
    void updateChannelCount();
    void finishSave();
    void observeGridWhileShown(bool shown);

    AlertScreen& alerts_;
    TrackPtr representedObject_;
    View* upperOutputView_ = nullptr;
    View* actionMenuView_ = nullptr;
    GridView* gridView_ = nullptr;
    Button* layoutTypeControl_ = nullptr;
    Label* typeLabel_ = nullptr;
    Button* actionButton_ = nullptr;
    View* alignMultiplyView_ = nullptr;
    Label* actionTypeLabel_ = nullptr;
    TextField* startChannelField_ = nullptr;
    TextField* numFixturesField_ = nullptr;
    BarButtonItem* saveButton_ = nullptr;
    QPointer<Button> numPadDoneButton_;
    bool actionPopupShowing_ = false;
    ShakeDetector shakeDetector_;
    std::shared_ptr<OutputChannelsLayoutTypeViewController> channelsLayoutTypeViewController_;
    std::shared_ptr<OutputChannelsTypeViewController> channelsTypeViewController_;
    std::shared_ptr<OutputChannelsSaveViewSubController> saveViewController_;
};
