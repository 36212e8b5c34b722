/*
 * Runs the channel map page of one track: it shows the channels in a grid, pages through them and
 * changes their patch, types and layout. Edits follow one path: a control or delegate call changes
 * the track through a helper such as ChannelPatch or ChannelTypeRows, the grid is redrawn where
 * needed, and OutputDataDidChange is posted. Two overlays share the page, the sliding action menu
 * and the fading offset panel, and opening one closes the other. The type, layout and save panels
 * are pushed onto the page's navigation stack. Grid notifications are observed only between
 * viewWillAppear and viewWillDisappear, and the save notification from showSave until finishSave.
 */
#include "patch/OutputChannelsViewSubController.h"

#include "patch/ChannelMapPaging.h"
#include "patch/ChannelPatch.h"
#include "patch/ChannelTypeRows.h"
#include "patch/OutputChannelsLayoutTypeViewController.h"
#include "patch/OutputChannelsSaveViewSubController.h"
#include "patch/PatchPanelControls.h"
#include "patch/TrackTypeCaption.h"
#include "patch/grid/GridView.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "show/FixturePresetBuilder.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "widgets/ActionPopUpItemButton.h"
#include "widgets/PatternView.h"

#include <QApplication>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace {
constexpr int kPage = ChannelMapPaging::kPage;
// The clear alert is created with Cancel first and OK after it, so Cancel is button 0 and OK is
// button 1.
constexpr int kConfirmClearOK = 1;
constexpr int kCMYMode = 1;
constexpr double kPanelFadeSeconds = 0.25;
constexpr double kMenuSlideSeconds = 0.33;
constexpr QRect kBoxFrame{6, 8, 308, 309};
constexpr QRect kTypeRowFrame{10, 8, 300, 40};
constexpr QRect kLeftArrowFrame{58, 323, 32, 32};
constexpr QRect kRightArrowFrame{99, 323, 32, 32};
constexpr QRect kTouchStripFrame{145, 326, 123, 29};
constexpr QRect kActionButtonFrame{12, 323, 40, 32};
constexpr int kClearButtonSize = 32;
constexpr int kTitleFontSize = 18;
constexpr int kTypeFontSize = 16;
const QColor kMenuBackground = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1.0f);
const QColor kMenuTitle = QColor::fromRgbF(0.9f, 0.9f, 0.92f, 1.0f);
const QColor kMenuTitleHighlighted = QColor::fromRgbF(0.67f, 0.9f, 0.99f, 1.0f);
const QColor kDoneTitleShadow = QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.75f);
const QColor kDoneTitleShadowHighlighted = QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.9f);

QString text(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}

// The page's image buttons: custom, content centred, the second image while pressed.
Button* imageButton(const QRect& frame, const char* normal, const char* touched, View* parent)
{
    auto* button = new Button(frame, parent);
    button->setContentHorizontalAlignment(Button::Alignment::Center);
    button->setContentVerticalAlignment(Button::Alignment::Center);
    button->setBackgroundColor(Qt::transparent);
    button->setBackgroundImage(Image::named(QString::fromLatin1(normal)));
    button->setBackgroundImage(Image::named(QString::fromLatin1(touched)), Button::Highlighted);
    button->show();
    return button;
}

Label* boldLabel(const QRect& frame, const QString& title, View* parent)
{
    // labelWithFrame fills in "Type" as its text, so the title has to be set afterwards to replace
    // it.
    Label* label = OutputChannelsViewSubController::labelWithFrame(frame, parent);
    label->setText(title);
    return label;
}
} // namespace

Button* OutputChannelsViewSubController::confirmButtonWithFrame(const QRect& frame, View* parent)
{
    // The button comes back with an empty title; offsetMultiply sets OK or Cancel on it after
    // creation.
    return PatchPanelControls::confirmButtonWithFrame(frame, QString(), parent);
}

Button* OutputChannelsViewSubController::channelClearButtonWithFrame(const QRect& frame, View* parent)
{
    return imageButton(frame, "channel_clear.png", "channel_clear_touch.png", parent);
}

Button* OutputChannelsViewSubController::rightArrowButtonWithFrame(const QRect& frame, View* parent)
{
    return imageButton(frame, "channel_arrow_right.png", "channel_arrow_right_touch.png", parent);
}

Button* OutputChannelsViewSubController::leftArrowButtonWithFrame(const QRect& frame, View* parent)
{
    return imageButton(frame, "channel_arrow_left.png", "channel_arrow_left_touch.png", parent);
}

Button* OutputChannelsViewSubController::createActionButtonWithFrame(const QRect& frame, View* parent)
{
    return imageButton(frame, "action_button.png", "action_button_touch.png", parent);
}

Label* OutputChannelsViewSubController::labelWithFrame(const QRect& frame, View* parent)
{
    auto* label = new Label(frame, parent);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(Fonts::boldSystem(kTitleFontSize));
    label->setTextColor(Qt::white);
    label->setText(text("Type"));
    label->show();
    return label;
}

OutputChannelsViewSubController::OutputChannelsViewSubController(AlertScreen& alerts, QObject* parent)
    : ViewController(parent)
    , alerts_(alerts)
{
    setTitle(text("Channels"));
    setContentSizeForViewInPopover(kSize);
}

OutputChannelsViewSubController::~OutputChannelsViewSubController()
{
    // The observer blocks capture this page, so they must be gone before it is destroyed; a later
    // post would otherwise call into a dead object.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Builds the page from back to front: pattern, box and controls go into upperOutputView_, then the
// menu and the Done key go directly into the root. That split matters, because opening the menu
// moves upperOutputView_ as one piece and everything placed in it travels along, while the Done
// key stays where it is.
void OutputChannelsViewSubController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kSize));
    root->setBackgroundColor(Qt::black);
    upperOutputView_ = new PatternView(Image::named(QStringLiteral("gradient_bg.png")), root->rect(), root);
    auto* box
        = new ImageView(Image::named(QStringLiteral("outputchannels_box.png")).stretchable(8, 0), upperOutputView_);
    box->setFrame(kBoxFrame);
    box->show();
    buildControls(upperOutputView_);
    upperOutputView_->show();
    buildActionMenu(root);
    buildDoneKey(root);
    auto* shakeKey = new QShortcut(QKeySequence(kShakeKey), root);
    // Limits the key to times when the focus is inside this page, so the same key pressed
    // elsewhere does not ask to clear the channels.
    shakeKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shakeKey, &QShortcut::activated, this, [this] { shake(); });
    saveButton_ = new BarButtonItem(text("Save..."), BarButtonItem::Style::Plain, this);
    connect(saveButton_, &BarButtonItem::triggered, this, [this] { showSave(); });
    navigationItem().setRightBarButtonItem(saveButton_);
    setView(root);
}

void OutputChannelsViewSubController::buildControls(View* parent)
{
    gridView_ = new GridView(GridView::kFrame, false, parent);
    gridView_->show();

    layoutTypeControl_ = new Button(kTypeRowFrame, parent);
    boldLabel(QRect(12, 6, kSize.width() - 22, 30), text("Type"), layoutTypeControl_);
    typeLabel_ = new Label(QRect(80, 10, 180, 22), layoutTypeControl_);
    typeLabel_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    typeLabel_->setFont(Fonts::system(kTypeFontSize));
    typeLabel_->setTextColor(Qt::white);
    typeLabel_->setText(text("Custom Layout"));
    typeLabel_->show();
    auto* disclosure = new ImageView(Image::named(QStringLiteral("disclosure.png")), layoutTypeControl_);
    disclosure->setFrame(QRect(278, 14, 8, 15));
    disclosure->show();
    // This row opens its panel on touch down, unlike the other buttons here, which wait for the
    // finger to lift inside them.
    connect(layoutTypeControl_, &Control::touchDown, this, [this] { channelLayoutTypeViewWillAppear(); });
    layoutTypeControl_->show();

    connect(
        leftArrowButtonWithFrame(kLeftArrowFrame, parent), &Control::touchUpInside, this, [this] { pageBackward(); });
    connect(
        rightArrowButtonWithFrame(kRightArrowFrame, parent), &Control::touchUpInside, this, [this] { pageForward(); });
    const QRect clearFrame(kSize.width() - 42, 324, kClearButtonSize, kClearButtonSize);
    connect(
        channelClearButtonWithFrame(clearFrame, parent), &Control::touchUpInside, this, [this] { clearChannels(); });
    auto* strip = new QTXTouchStrip(kTouchStripFrame, parent);
    strip->setDelegate(this);
    strip->show();
    actionButton_ = createActionButtonWithFrame(kActionButtonFrame, parent);
    connect(actionButton_, &Control::touchUpInside, this, [this] { action(); });
}

// The menu waits below the page and slides up with it when the action button opens it.
void OutputChannelsViewSubController::buildActionMenu(View* root)
{
    actionMenuView_ = new View(QRect(0, kSize.height(), kSize.width(), kActionMenuHeight), root);
    actionMenuView_->setBackgroundColor(kMenuBackground);
    struct Item {
        QRect frame;
        const char* background;
        const char* backgroundTouched;
        const char* image;
        const char* imageTouched;
        const char* title;
    };
    // The order of this table counts: the handlers below are attached by index, 0 for Next and 1
    // for Offset & Multiply. The third entry only fills the width of the bar (108 + 106 + 106 =
    // 320); its null image skips the image and title calls, and it is disabled afterwards.
    const Item items[] = {
        {{0, 5, 108, 75}, "actionmenu_button_left.png", "actionmenu_button_leftd.png", "action_next.png",
            "action_next_touch.png", "Next"},
        {{108, 5, 106, 75}, "actionmenu_button_center.png", "actionmenu_button_centerd.png", "action_offset.png",
            "action_offset_touch.png", "Offset & Multiply"},
        {{214, 5, 106, 75}, "actionmenu_button_right.png", "actionmenu_button_rightd.png", nullptr, nullptr, nullptr},
    };
    std::vector<ActionPopUpItemButton*> buttons;
    for (const Item& item : items) {
        auto* button = new ActionPopUpItemButton(item.frame, actionMenuView_);
        button->setBackgroundImage(Image::named(QString::fromLatin1(item.background)));
        button->setBackgroundImage(Image::named(QString::fromLatin1(item.backgroundTouched)), Button::Highlighted);
        if (item.image) {
            button->setImage(Image::named(QString::fromLatin1(item.image)));
            button->setImage(Image::named(QString::fromLatin1(item.imageTouched)), Button::Highlighted);
            button->setTitle(text(item.title));
        }
        button->setTitleColor(kMenuTitle);
        button->setTitleColor(kMenuTitleHighlighted, Button::Highlighted);
        button->setTitleFont(Fonts::boldSystem(11));
        button->show();
        buttons.push_back(button);
    }
    connect(buttons[0], &Control::touchUpInside, this, [this] { nextAction(); });
    connect(buttons[1], &Control::touchUpInside, this, [this] { offsetMultiply(); });
    buttons[2]->setEnabled(false);
    actionMenuView_->show();
}

// The Done key lies over the pad's empty lower left corner while a panel field is typed.
void OutputChannelsViewSubController::buildDoneKey(View* root)
{
    numPadDoneButton_ = PatchPanelControls::numPadDoneKey(kSize.height(), root);
    numPadDoneButton_->setTitleShadowColor(kDoneTitleShadow);
    numPadDoneButton_->setTitleShadowColor(kDoneTitleShadowHighlighted, Button::Highlighted);
    numPadDoneButton_->setTitleShadowOffset(QPointF(0, 1));
    numPadDoneButton_->setReversesTitleShadowWhenHighlighted(true);
    // The key goes through endKeyboardInput, so a value finished with it meets the same range
    // check as one finished from the keyboard.
    connect(numPadDoneButton_, &Control::touchUpInside, this, [this] { endKeyboardInput(); });
    // focusChanged belongs to the whole application, so it also reports widgets outside this page.
    // Using root as the context ends the connection together with the views that showDoneKey
    // touches.
    connect(qApp, &QApplication::focusChanged, root, [this](QWidget*, QWidget* now) { showDoneKey(now); });
}

Button* OutputChannelsViewSubController::numPadDoneButton() const
{
    return numPadDoneButton_;
}

void OutputChannelsViewSubController::showDoneKey(QWidget* focused)
{
    if (!numPadDoneButton_)
        return;
    // The test for a null focus is needed because both fields are null while the offset panel is
    // closed: without it, losing the focus altogether would compare null with null and show the
    // key.
    const bool typing = focused && (focused == startChannelField_ || focused == numFixturesField_);
    numPadDoneButton_->setVisible(typing);
    // Panels added later are stacked above older siblings, so the key is brought to the front each
    // time it is shown.
    if (typing)
        numPadDoneButton_->raise();
}

void OutputChannelsViewSubController::endKeyboardInput()
{
    // The loop stops at the first field being edited. The return matters because
    // textFieldShouldReturn may raise an alert and rewrite the text, and one key press should
    // finish one field.
    for (TextField* field : {startChannelField_, numFixturesField_}) {
        if (field && field->isEditing()) {
            textFieldShouldReturn(field);
            return;
        }
    }
}

void OutputChannelsViewSubController::accelerometerDidAccelerate(const ShakeDetector::Acceleration& acceleration)
{
    if (shakeDetector_.sample(acceleration))
        clearChannels();
}

// Stands in for a physical shake: a rest, a jolt and another rest pass through the same detector
// as real samples, so the key ends in the same clear question and not in an immediate clear.
void OutputChannelsViewSubController::shake()
{
    constexpr ShakeDetector::Acceleration kRest{0, 0, 0};
    constexpr ShakeDetector::Acceleration kJolt{1, 1, 0};
    for (const ShakeDetector::Acceleration& sample : {kRest, kJolt, kRest})
        accelerometerDidAccelerate(sample);
}

GridView* OutputChannelsViewSubController::gridView()
{
    // Asking for the view builds it if needed, so callers can use the grid before the page was
    // first shown; gridView_ is null until loadView has run.
    view();
    return gridView_;
}

void OutputChannelsViewSubController::viewWillAppear(bool)
{
    view();
    if (!representedObject_)
        return;
    // The grid is filled afresh from the track at each showing, which picks up changes made in the
    // pushed type and layout panels. Missing values fall back to channel 1 for the start and 0 for
    // both types.
    gridView_->setContent(representedObject_->channels());
    gridView_->setStartChannel(representedObject_->startChannel().value_or(1));
    gridView_->setChannelLayoutType(representedObject_->fixtureType().value_or(0));
    gridView_->setColorModeType(representedObject_->colorModeType().value_or(0));
    updateTypeLabel();
    checkForOutputEnabled();
    gridView_->glowView()->hide();
    observeGridWhileShown(true);
}

// Fresh panels at every showing.
void OutputChannelsViewSubController::viewDidAppear(bool)
{
    // Both panels are reused while they exist; dropping them here makes channelTypeDialogue and
    // channelLayoutTypeViewWillAppear build new ones at the next opening.
    channelsLayoutTypeViewController_.reset();
    channelsTypeViewController_.reset();
}

void OutputChannelsViewSubController::viewWillDisappear(bool)
{
    if (isOffsetMultiplyShowing())
        cancelAction();
    // action() toggles, so the flag has to be tested first; calling it with the menu closed would
    // slide the menu open as the page leaves.
    if (actionPopupShowing_)
        action();
    observeGridWhileShown(false);
}

// The grid's notifications are the page's only while it shows: the track detail panel
// answers them otherwise.
void OutputChannelsViewSubController::observeGridWhileShown(bool shown)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Removing before adding keeps a single registration even when the page appears twice in a
    // row. With two, one tap in the grid would push the type picker twice.
    center.removeObserver(this, NotificationName::DMXGridChanneltypeChange);
    center.removeObserver(this, NotificationName::UpdateChannelCount);
    if (!shown)
        return;
    center.addObserver(
        NotificationName::DMXGridChanneltypeChange, nullptr, [this](int channel) { channelTypeDialogue(channel); },
        this);
    center.addObserver(
        NotificationName::UpdateChannelCount, nullptr, [this] { updateChannelCount(); }, this);
}

void OutputChannelsViewSubController::updateTypeLabel()
{
    const int type = representedObject_->fixtureType().value_or(0);
    // The color changer names its mode in the caption: mode 1 gives "Color Changer (CMY)" and mode
    // 0 "Color Changer (RGB)". Any other mode, like the sound control type below, leaves the label
    // with the text it already has.
    if (type == QTXOstrellaOutTrack::ColorChanger) {
        const int mode = representedObject_->colorModeType().value_or(0);
        if (mode == 0 || mode == kCMYMode)
            typeLabel_->setText(QString(mode == 0 ? "%1 (RGB)" : "%1 (CMY)").arg(text("Color Changer")));
        return;
    }
    if (type == QTXOstrellaOutTrack::SoundControl)
        return;
    if (const std::optional<QString> caption = TrackTypeCaption::forFixtureType(type))
        typeLabel_->setText(*caption);
}

void OutputChannelsViewSubController::checkForOutputEnabled()
{
    const UserDefaults& settings = UserDefaults::standard();
    // One enabled output, node or sACN, is enough to stay on the page. With both off, the stack
    // drops back to its root without animation.
    if (settings.boolForKey(SettingsKey::NodeOutputEnabled) || settings.boolForKey(SettingsKey::sACNEnabled))
        return;
    if (NavigationController* stack = navigationController())
        stack->popToRootViewController(false);
}

// Moves the visible page to a new first channel. The start is stored in the track as well as in
// the grid, because viewWillAppear reads it back from the track and would otherwise return to the
// old page. The caller must have checked that a track is set.
void OutputChannelsViewSubController::showGridStart(int start)
{
    representedObject_->setStartChannel(start);
    gridView_->setStartChannel(start);
    gridView_->setNeedsDisplay();
}

void OutputChannelsViewSubController::pageForward()
{
    // The step starts from the grid's current first channel, fetched through gridView() so that
    // the view exists even if paging is asked for before the first showing.
    if (representedObject_)
        showGridStart(ChannelMapPaging::stepped(gridView()->startChannel(), ChannelMapPaging::Step::Forward));
}

void OutputChannelsViewSubController::pageBackward()
{
    if (representedObject_)
        showGridStart(ChannelMapPaging::stepped(gridView()->startChannel(), ChannelMapPaging::Step::Backward));
}

void OutputChannelsViewSubController::touchStripWipedRight(QTXTouchStrip*)
{
    if (representedObject_)
        showGridStart(ChannelMapPaging::stepped(gridView()->startChannel(), ChannelMapPaging::Step::WipeRight));
}

void OutputChannelsViewSubController::touchStripWipedLeft(QTXTouchStrip*)
{
    if (representedObject_)
        showGridStart(ChannelMapPaging::stepped(gridView()->startChannel(), ChannelMapPaging::Step::WipeLeft));
}

void OutputChannelsViewSubController::scrollGridTo(int start)
{
    showGridStart(start);
}

void OutputChannelsViewSubController::nextAction()
{
    // When ChannelPatch::next reports that it did nothing, the page leaves early, so no redraw and
    // no change notification follow.
    if (!representedObject_ || !ChannelPatch::next(*representedObject_))
        return;
    gridView_->setContent(representedObject_->channels());
    const int start = representedObject_->channelStart().value_or(1);
    // The page shows channels from startChannel up to startChannel + kPage - 1. With a grid
    // starting at 1, a patch starting at kPage is still in view, while one starting at 1 + kPage
    // scrolls the grid to it.
    if (start >= gridView_->startChannel() + kPage)
        scrollGridTo(start);
    gridView_->setNeedsDisplay();
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

void OutputChannelsViewSubController::clearChannels()
{
    // show() only asks; the clearing itself happens in alertViewClickedButtonAtIndex once a button
    // is pressed, which needs this page as the delegate.
    AlertView::create(text("Confirm Clear"), text("Clear all channels?"), this,
        LocalizedStrings::localizedString(ButtonTitle::kCancel), {LocalizedStrings::localizedString(ButtonTitle::kOK)})
        ->show();
}

void OutputChannelsViewSubController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    // The alert is recognised by its title, compared in the same localized form it was created
    // with. Changing the title in clearChannels alone would make OK do nothing.
    if (alert->title() == text("Confirm Clear") && buttonIndex == kConfirmClearOK && representedObject_
        && gridView_->content()) {
        ChannelPatch::clearAllChannels(*representedObject_, *gridView_->content());
        gridView_->setNeedsDisplay();
    }
    // This part runs for either button, so answering Cancel also closes an open menu and posts the
    // notification.
    if (actionPopupShowing_)
        action();
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

void OutputChannelsViewSubController::action()
{
    // The offset panel is closed before the menu toggles, which keeps the two overlays from being
    // open together; offsetMultiply does the same in the other direction.
    if (isOffsetMultiplyShowing())
        cancelAction();
    // The flag flips before the slide and the images, since both are chosen from its new value.
    actionPopupShowing_ = !actionPopupShowing_;
    setViewMovedUp(actionPopupShowing_);
    const bool open = actionPopupShowing_;
    actionButton_->setBackgroundImage(
        Image::named(open ? QStringLiteral("action_button2.png") : QStringLiteral("action_button.png")));
    actionButton_->setBackgroundImage(
        Image::named(open ? QStringLiteral("action_button2_touch.png") : QStringLiteral("action_button_touch.png")),
        Button::Highlighted);
}

void OutputChannelsViewSubController::setViewMovedUp(bool up)
{
    // The shift is relative to where the views stand now, so each move up must be followed by one
    // move down. Two moves up in a row would push the page twice the menu height; action()
    // prevents that by alternating its flag.
    const int shift = up ? -kActionMenuHeight : kActionMenuHeight;
    Animation(kMenuSlideSeconds)
        .frame(upperOutputView_, upperOutputView_->frame().translated(0, shift))
        .frame(actionMenuView_, actionMenuView_->frame().translated(0, shift))
        .commit();
}

void OutputChannelsViewSubController::offsetMultiply()
{
    // Closing the menu first slides the page back down. The open panel is left alone below, so a
    // second request neither stacks another one nor loses typed numbers.
    if (actionPopupShowing_)
        action();
    if (isOffsetMultiplyShowing())
        return;
    // The panel covers the grid's frame and is a child of upperOutputView_, so the button and
    // field positions below count from the grid's corner, whereas the caption is placed on the
    // page itself, over the layout type row. Both start fully transparent so that the fade can
    // bring them in.
    alignMultiplyView_ = new View(GridView::kFrame, upperOutputView_);
    alignMultiplyView_->setAlpha(0.0);
    Button* ok = confirmButtonWithFrame(QRect(18, 186, 126, 42), alignMultiplyView_);
    ok->setTitle(LocalizedStrings::localizedString(ButtonTitle::kOK));
    connect(ok, &Control::touchUpInside, this, [this] { okAction(); });
    Button* cancel = confirmButtonWithFrame(QRect(156, 186, 126, 42), alignMultiplyView_);
    cancel->setTitle(LocalizedStrings::localizedString(ButtonTitle::kCancel));
    connect(cancel, &Control::touchUpInside, this, [this] { cancelAction(); });
    boldLabel(QRect(20, 26, 174, 30), text("Start Channel"), alignMultiplyView_)
        ->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    boldLabel(QRect(20, 68, 174, 30), text("Number of fixtures"), alignMultiplyView_)
        ->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    startChannelField_ = PatchPanelControls::numberField(QRect(216, 25, 50, 30), alignMultiplyView_);
    numFixturesField_ = PatchPanelControls::numberField(QRect(216, 68, 50, 30), alignMultiplyView_);
    startChannelField_->setDelegate(this);
    numFixturesField_->setDelegate(this);
    alignMultiplyView_->show();
    actionTypeLabel_ = boldLabel(QRect(10, 14, 300, 30), text("Offset & Multiply"), upperOutputView_);
    actionTypeLabel_->setTextAlignment(Qt::AlignCenter);
    actionTypeLabel_->setAlpha(0.0);
    Animation(kPanelFadeSeconds)
        .alpha(gridView_, 0.0)
        .alpha(layoutTypeControl_, 0.0)
        .alpha(alignMultiplyView_, 1.0)
        .alpha(actionTypeLabel_, 1.0)
        .commit();
}

// The fields count as they stand, confirmed or not; copies that would leave 1 to 512 go.
void OutputChannelsViewSubController::okAction()
{
    if (!representedObject_ || !isOffsetMultiplyShowing())
        return;
    // toInt() gives 0 for empty or non-numeric text, so ChannelPatch::offsetMultiply can receive 0
    // for either number. The fields are read before cancelAction, which clears the pointers to
    // them.
    ChannelPatch::offsetMultiply(
        *representedObject_, startChannelField_->text().toInt(), numFixturesField_->text().toInt());
    gridView_->setContent(representedObject_->channels());
    const int start = representedObject_->channelStart().value_or(0);
    const int gridStart = gridView_->startChannel();
    // Scrolls in both directions, unlike nextAction. With a grid starting at 101, a new start of
    // 50 scrolls back and one of 101 + kPage scrolls on. A track without a start counts as 0,
    // which the start >= 1 test keeps from moving the grid.
    if (start >= gridStart + kPage || (start >= 1 && start < gridStart))
        scrollGridTo(start);
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
    cancelAction();
}

void OutputChannelsViewSubController::cancelAction()
{
    if (!isOffsetMultiplyShowing())
        return;
    // The members are cleared before the fade begins, so from here on nobody works with the fading
    // views through them: showDoneKey stops matching the old fields, and a new panel can be built
    // while the old one disappears.
    View* panel = alignMultiplyView_;
    Label* caption = actionTypeLabel_;
    alignMultiplyView_ = nullptr;
    actionTypeLabel_ = nullptr;
    startChannelField_ = nullptr;
    numFixturesField_ = nullptr;
    Animation(kPanelFadeSeconds)
        .alpha(gridView_, 1.0)
        .alpha(layoutTypeControl_, 1.0)
        .alpha(panel, 0.0)
        .alpha(caption, 0.0)
        .commit([panel = QPointer<View>(panel), caption = QPointer<Label>(caption)] {
            if (panel)
                panel->deleteLater();
            if (caption)
                caption->deleteLater();
        });
}

bool OutputChannelsViewSubController::textFieldShouldReturn(TextField* field)
{
    // Only the two offset fields carry a channel range; any other field gives up the keyboard
    // without a check.
    if (field != startChannelField_ && field != numFixturesField_) {
        field->resignFirstResponder();
        return true;
    }
    const ChannelMapPaging::FieldCheck check = ChannelMapPaging::checkField(field->text());
    if (check.accepted) {
        field->resignFirstResponder();
        return true;
    }
    // This alert has no delegate, so its OK does not reach alertViewClickedButtonAtIndex, where it
    // would close the menu and post a data change.
    AlertView::create(text("Invalid Value"), text("Must be between 1 and 512"), nullptr,
        LocalizedStrings::localizedString(ButtonTitle::kOK))
        ->show();
    // The text from the check replaces the refused entry, and the field keeps the keyboard so that
    // the operator can go on typing.
    field->setText(check.text);
    return false;
}

void OutputChannelsViewSubController::updateChannelCount()
{
    if (!representedObject_)
        return;
    // The count is brought up to date before the post, so observers that read the track in
    // response see the new one.
    ChannelPatch::updateChannelCount(*representedObject_);
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

void OutputChannelsViewSubController::channelTypeDialogue(int channel)
{
    const auto channels = representedObject_ ? representedObject_->channels() : nullptr;
    // Channel numbers start at 1 and the list at 0. With 512 channels, channel 1 opens entry 0 and
    // channel 512 entry 511, while 0 and 513 are turned away here before the index is formed.
    if (!channels || channel < 1 || channel > int(channels->size()) || !navigationController())
        return;
    if (!channelsTypeViewController_)
        channelsTypeViewController_ = std::make_shared<OutputChannelsTypeViewController>(alerts_);
    channelsTypeViewController_->setTitle(text("Select type"));
    channelsTypeViewController_->setDelegate(this);
    // Set at each opening, also when the picker already exists, because another grid channel may
    // have been tapped since.
    channelsTypeViewController_->setRepresentedItem(representedObject_, (*channels)[size_t(channel - 1)]);
    navigationController()->pushViewController(channelsTypeViewController_, true);
}

// Called by the type picker when a row is chosen. The row is passed on as a row, not as a type, so
// ChannelTypeRows needs the track as well as the channel to set it.
void OutputChannelsViewSubController::setChannelType(const std::shared_ptr<KVDMXChannel>& channel, int row, int value)
{
    if (!representedObject_ || !channel)
        return;
    ChannelTypeRows::setChannelType(*representedObject_, *channel, row, value);
    gridView_->setNeedsDisplay();
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

void OutputChannelsViewSubController::channelLayoutTypeViewWillAppear()
{
    if (!representedObject_ || !navigationController())
        return;
    if (!channelsLayoutTypeViewController_) {
        channelsLayoutTypeViewController_ = std::make_shared<OutputChannelsLayoutTypeViewController>(alerts_);
        channelsLayoutTypeViewController_->setTitle(text("Select type"));
    }
    // The track is handed over on reuse too, so the panel works on the one the page shows now.
    channelsLayoutTypeViewController_->setRepresentedItem(representedObject_);
    navigationController()->pushViewController(channelsLayoutTypeViewController_, true);
}

// The save panel goes onto the page's own stack; a saved fixture brings the page back.
void OutputChannelsViewSubController::showSave()
{
    if (!representedObject_ || !navigationController())
        return;
    // Registered before the panel is pushed, so the page is already listening when a save reports
    // its new preset.
    NotificationCenter::defaultCenter().addObserver(
        NotificationName::FixturePresetAdded, nullptr, [this] { finishSave(); }, this);
    saveViewController_ = std::make_shared<OutputChannelsSaveViewSubController>();
    saveViewController_->setTitle(text("Save"));
    // The preset is built from the track at this moment, which gives the save panel its own object
    // to name and file.
    saveViewController_->setFixture(FixturePresetBuilder::fromTrack(*representedObject_));
    navigationController()->pushViewController(saveViewController_, true);
}

void OutputChannelsViewSubController::finishSave()
{
    NotificationCenter::defaultCenter().removeObserver(this, NotificationName::FixturePresetAdded);
    NavigationController* stack = navigationController();
    // Pops only while the save panel is still on top, so another panel is not removed in its
    // place. The comparison has to come before the move below, which leaves saveViewController_
    // empty.
    if (stack && stack->topViewController() == saveViewController_.get())
        stack->popViewController(true);
    // The panel is still saving: it goes on a later pass.
    QTimer::singleShot(0, [panel = std::move(saveViewController_)] {});
}
