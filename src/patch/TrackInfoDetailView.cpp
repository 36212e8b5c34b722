/*
 * Builds the track panel's views in code and turns button presses into delegate calls. Asking for
 * the view runs loadView, which makes the two side views first because the headers and the control
 * row are children of the right one; viewDidLoad then adds the background and arranges everything
 * for the shape of the frame. A wide and a narrow header exist side by side, so texts are written
 * to both and a change of orientation just swaps which one shows. Presses look up the delegate at
 * that moment, so it may be set after the views are built, or be absent.
 */
#include "patch/TrackInfoDetailView.h"

#include "patch/TrackInfoDetailViewDelegate.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "widgets/QTXTouchStrip.h"

namespace {
constexpr int kHeaderHeight = 50;
constexpr int kLandscapeHeaderWidth = 718;
constexpr int kPortraitHeaderWidth = 480;
constexpr QRect kControlsFrame{50, 0, 470, 44};
constexpr QRect kFixtureLabelFrame{10, 2, 300, 24};
constexpr QRect kTypeLabelFrame{10, 26, 300, 20};
constexpr int kHeaderButtonWidth = 80;
constexpr int kHeaderButtonHeight = 34;
constexpr int kHeaderButtonGap = 8;
constexpr int kButtonLeftCap = 13;
// Cancel is handed over as the separate cancel title and takes index 0, so OK, the one other
// button, answers with 1.
constexpr int kOKButtonIndex = 1;
const QColor kCaptionColor{170, 170, 178};

QString text(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}
} // namespace

TrackInfoDetailView::TrackInfoDetailView(const QRect& frame, QObject* parent)
    : ViewController(parent)
    , frame_(frame)
{
}

View* TrackInfoDetailView::leftView()
{
    // Called for its effect: loadView fills leftView_, which is null until the view has been
    // loaded.
    view();
    return leftView_;
}

View* TrackInfoDetailView::rightView()
{
    view();
    return rightView_;
}

void TrackInfoDetailView::loadView()
{
    auto* panel = new View(frame_);
    setView(panel);
    const int width = frame_.width();
    const int height = frame_.height();
    leftView_ = new View(QRect(0, 0, kLeftWidth, height), panel);
    leftView_->setAutoresizingMask(Autoresizing::FlexibleHeight);
    // Takes what the fixed left column leaves: a frame 1000 wide gives 1000 - 200 = 800. Extra
    // width later goes to this side, as the left one is flexible in height alone.
    rightView_ = new View(QRect(kLeftWidth, 0, width - kLeftWidth, height), panel);
    rightView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    channelsHeaderView_ = makeHeader(kLandscapeHeaderWidth, selectedFixtureLabel_, layoutTypeLabel_);
    channelsHeaderPortaitView_
        = makeHeader(kPortraitHeaderWidth, selectedFixtureLabelPortrait_, layoutTypeLabelPortrait_);
    makeChannelControls();
}

void TrackInfoDetailView::viewDidLoad()
{
    auto* background = new ImageView(Image::named(QStringLiteral("bg_main.png")), view());
    background->setFrame(view()->bounds());
    background->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // Made after the side views, the background would cover them if it were not sent to the back.
    background->lower();
    channelsHeaderView_->move(kLandscapeHeaderOrigin);
    channelsHeaderPortaitView_->move(kPortraitHeaderOrigin);
    channelsHeaderPortaitView_->hide();
    // The test is strict, so a square frame counts as landscape.
    toggleChannelsHeaderViewOrientation(frame_.height() > frame_.width());
}

// Hands the new labels back through the reference parameters, so one routine serves both header
// forms. rightView_ must exist by now, and the header stays at 0, 0 until viewDidLoad moves it.
View* TrackInfoDetailView::makeHeader(int width, Label*& fixtureLabel, Label*& typeLabel)
{
    auto* header = new View(QRect(0, 0, width, kHeaderHeight), rightView_);
    fixtureLabel = new Label(kFixtureLabelFrame, header);
    fixtureLabel->setFont(Fonts::boldSystem(18));
    fixtureLabel->setTextColor(Qt::white);
    typeLabel = new Label(kTypeLabelFrame, header);
    typeLabel->setFont(Fonts::system(14));
    typeLabel->setTextColor(kCaptionColor);
    const int y = (kHeaderHeight - kHeaderButtonHeight) / 2;
    // Buttons are placed inward from the right edge: at width 718 Fixtures starts at 718 - 80 - 8
    // = 630 and Type at 630 - 80 - 8 = 542; at width 480 they start at 392 and 304.
    const int fixturesX = width - kHeaderButtonWidth - kHeaderButtonGap;
    Button* fixtures
        = makeButton(header, QRect(fixturesX, y, kHeaderButtonWidth, kHeaderButtonHeight), text("Fixtures"));
    connect(fixtures, &Control::touchUpInside, this, [this, fixtures] {
        if (delegate_)
            delegate_->openFixtureFilePanel(fixtures);
    });
    const int typeX = fixturesX - kHeaderButtonWidth - kHeaderButtonGap;
    Button* type = makeButton(header, QRect(typeX, y, kHeaderButtonWidth, kHeaderButtonHeight), text("Type"));
    connect(type, &Control::touchUpInside, this, [this, type] {
        if (delegate_)
            delegate_->openTrackTypePanel(type);
    });
    return header;
}

Button* TrackInfoDetailView::makeButton(View* parent, const QRect& frame, const QString& title)
{
    auto* button = new Button(frame, parent);
    // The left cap keeps the rounded end unstretched, so one picture fits buttons of different
    // widths.
    button->setBackgroundImage(Image::named(QStringLiteral("black_confirm_button.png")).stretchable(kButtonLeftCap, 0));
    button->setBackgroundImage(
        Image::named(QStringLiteral("black_confirm_button_touch.png")).stretchable(kButtonLeftCap, 0),
        Button::Highlighted);
    button->setTitleFont(Fonts::boldSystem(15));
    button->setTitleColor(Qt::white);
    button->setTitle(title);
    return button;
}

void TrackInfoDetailView::makeChannelControls()
{
    channelsControlsView_ = new View(kControlsFrame, rightView_);
    struct Action {
        QRect frame;
        QString title;
        void (TrackInfoDetailViewDelegate::*send)(Button*);
    };
    // The frames leave 92 to 320 free for the strip (98 to 244) and Clear (250 to 316). The last
    // one ends at 394 + 76 = 470, the full width of kControlsFrame.
    const Action actions[] = {
        {QRect(0, 0, 44, 44), QStringLiteral("◀"), &TrackInfoDetailViewDelegate::pageBack},
        {QRect(48, 0, 44, 44), QStringLiteral("▶"), &TrackInfoDetailViewDelegate::pageForward},
        {QRect(320, 0, 70, 44), text("Offset"), &TrackInfoDetailViewDelegate::offsetMultiply},
        {QRect(394, 0, 76, 44), text("Actions"), &TrackInfoDetailViewDelegate::presentActionMenu},
    };
    for (const Action& action : actions) {
        Button* button = makeButton(channelsControlsView_, action.frame, action.title);
        // send is copied into the closure because the actions array is gone by the time a button
        // is pressed.
        connect(button, &Control::touchUpInside, this, [this, button, send = action.send] {
            if (delegate_)
                (delegate_->*send)(button);
        });
    }
    clearButton_ = makeButton(channelsControlsView_, QRect(250, 0, 66, 44), text("Clear"));
    // Clear stays out of the table because it goes to this class first, which asks for
    // confirmation before the delegate hears of it.
    connect(clearButton_, &Control::touchUpInside, this, &TrackInfoDetailView::clearAllChannels);
    scrubscrollView_ = new QTXTouchStrip(QRect(98, 4, 146, 36), channelsControlsView_);
}

void TrackInfoDetailView::setFixtureName(const QString& name)
{
    // The labels are made in loadView and this method does not trigger it, so the view must be
    // loaded before the call.
    selectedFixtureLabel_->setText(name);
    selectedFixtureLabelPortrait_->setText(name);
}

void TrackInfoDetailView::setLayoutTypeCaption(const std::optional<QString>& caption)
{
    if (!caption)
        return;
    layoutTypeLabel_->setText(*caption);
    layoutTypeLabelPortrait_->setText(*caption);
}

void TrackInfoDetailView::toggleChannelsHeaderViewOrientation(bool portrait)
{
    view();
    channelsHeaderPortaitView_->setVisible(portrait);
    channelsHeaderView_->setVisible(!portrait);
    // Measured from the panel's bottom to the top of the row, which is 44 high: 60 leaves 16 below
    // it in landscape, 72 leaves 28 in portrait.
    const int distance = portrait ? kPortraitControlsBottomDistance : kLandscapeControlsBottomDistance;
    channelsControlsView_->move(channelsControlsView_->x(), view()->height() - distance);
}

void TrackInfoDetailView::clearAllChannels()
{
    if (!delegate_)
        return;
    // Held in a field so that an answer can be matched to its alert. A second call replaces it,
    // and an answer from the earlier alert is then ignored.
    clearAlert_ = AlertView::create(text(kConfirmClearTitle), text(kConfirmClearMessage), this,
        text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)});
    clearAlert_->show();
}

void TrackInfoDetailView::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    if (alert != clearAlert_.get())
        return;
    // Emptied before the delegate runs, so an alert put up during that call would not be dropped
    // here. This may release the alert, so the pointer must not be used below.
    clearAlert_.reset();
    if (buttonIndex == kOKButtonIndex && delegate_)
        delegate_->clearAllChannels();
}
