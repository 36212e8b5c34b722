#pragma once

#include "platform/uikit/AlertView.h"
#include "platform/uikit/ViewController.h"

#include <QLatin1String>

#include <optional>

class Button;
class Label;
class QTXTouchStrip;
class TrackInfoDetailViewDelegate;
class View;

// The track detail panel that takes the place of the main controls for one track: the
// track's controls on the left, the channel box on the right under a header with the
// fixture name, the track type's caption and the type and fixture buttons, and below the
// grid a row of channel controls with a strip that scrolls the grid by one channel.
class TrackInfoDetailView : public ViewController, public AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kLeftWidth = 200;
    static constexpr QPoint kLandscapeHeaderOrigin{55, 33};
    static constexpr QPoint kPortraitHeaderOrigin{43, 33};
    static constexpr int kLandscapeControlsBottomDistance = 60;
    static constexpr int kPortraitControlsBottomDistance = 72;
    static constexpr QLatin1String kConfirmClearTitle{"Confirm Clear"};
    static constexpr QLatin1String kConfirmClearMessage{"Clear all channels?"};

    // The panel over the frame it is given (the main controls' frame).
    explicit TrackInfoDetailView(const QRect& frame, QObject* parent = nullptr);

    TrackInfoDetailViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TrackInfoDetailViewDelegate* delegate) { delegate_ = delegate; }

    View* leftView();
    View* rightView();
    View* channelsHeaderView() const { return channelsHeaderView_; }
    View* channelsHeaderPortaitView() const { return channelsHeaderPortaitView_; }
    View* channelsControlsView() const { return channelsControlsView_; }
    Label* selectedFixtureLabel() const { return selectedFixtureLabel_; }
    Label* selectedFixtureLabelPortrait() const { return selectedFixtureLabelPortrait_; }
    Label* layoutTypeLabel() const { return layoutTypeLabel_; }
    Label* layoutTypeLabelPortrait() const { return layoutTypeLabelPortrait_; }
    QTXTouchStrip* scrubscrollView() const { return scrubscrollView_; }
    Button* clearButton() const { return clearButton_; }

    // Both header forms.
    void setFixtureName(const QString& name);
    // Nothing keeps the captions as they are.
    void setLayoutTypeCaption(const std::optional<QString>& caption);
    // Shows the header of the orientation and places the channel controls above the bottom.
    void toggleChannelsHeaderViewOrientation(bool portrait);

    // The clear button: asks first, clears on OK.
    void clearAllChannels();

    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    View* makeHeader(int width, Label*& fixtureLabel, Label*& typeLabel);
    Button* makeButton(View* parent, const QRect& frame, const QString& title);
    void makeChannelControls();

    QRect frame_;
    TrackInfoDetailViewDelegate* delegate_ = nullptr;
    View* leftView_ = nullptr;
    View* rightView_ = nullptr;
    View* channelsHeaderView_ = nullptr;
    View* channelsHeaderPortaitView_ = nullptr;
    View* channelsControlsView_ = nullptr;
    Label* selectedFixtureLabel_ = nullptr;
    Label* selectedFixtureLabelPortrait_ = nullptr;
    Label* layoutTypeLabel_ = nullptr;
    Label* layoutTypeLabelPortrait_ = nullptr;
    QTXTouchStrip* scrubscrollView_ = nullptr;
    Button* clearButton_ = nullptr;
    std::shared_ptr<AlertView> clearAlert_;
};
