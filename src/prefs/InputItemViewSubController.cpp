/*
 * Shows one input channel as a number, an upright level bar and a history graph. Values enter
 * through setRepresentedItem or updateData, and both refresh all three displays and add a point to
 * the graph. The previous and next buttons only ask the delegate, which answers by setting another
 * channel and clearing the graph. Appearing starts an empty graph, or leaves for the root screen
 * when the input is off.
 */
#include "prefs/InputItemViewSubController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/InputDetailViewController.h"
#include "prefs/InputHistoryView.h"
#include "prefs/TurnedLabel.h"
#include "show/SettingsKeys.h"

#include <algorithm>

namespace {
const QRect kLevelBarFrame(257, 82, 11, 185);
constexpr int kMaxLevel = 255;
// Reads upwards along the left side of the graph.
const QRect kValueCaptionFrame(23, 87, 20, 180);

// Adds vertical centring to the given alignment, so callers pass just the horizontal part.
Label* label(const QRect& frame, const QString& text, const QFont& font, const QColor& colour, Qt::Alignment alignment,
    QWidget* parent)
{
    auto* result = new Label(frame, parent);
    result->setText(text);
    result->setFont(font);
    result->setTextColor(colour);
    result->setTextAlignment(alignment | Qt::AlignVCenter);
    return result;
}
} // namespace

InputItemViewSubController::InputItemViewSubController(QObject* parent)
    : ViewController(parent)
{
    setTitle(QString());
}

void InputItemViewSubController::loadView()
{
    auto* root = new View(QRect(0, 0, 320, 400));
    auto* background = new ImageView(Image::named(QStringLiteral("bg_main.png")), root);
    background->setFrame(root->bounds());
    auto* box = new ImageView(Image::named(QStringLiteral("inputchannels_box.png")).stretchable(8, 0), root);
    box->setFrame(QRect(6, 47, 308, 270));
    // The level bar stands upright, its minimum at the bottom.
    auto* levelTrack = new View(kLevelBarFrame, root);
    levelTrack->setBackgroundColor(QColor(40, 40, 44));
    levelBar_ = new View(kLevelBarFrame, root);
    levelBar_->setBackgroundColor(QColor(255, 150, 30));
    // Has to come after levelBar_ is created, since setLevel uses it directly. The level and the
    // texts below are placeholders until updateData runs with a channel.
    setLevel(127);
    channelLabel_ = label(QRect(18, 9, root->width() - 140, 30), QStringLiteral("Channel 32"), Fonts::boldSystem(22),
        QColor::fromRgbF(0.2f, 0.2f, 0.2f), Qt::AlignLeft, root);
    label(QRect(12, 323, 175, 30), LocalizedStrings::localizedString(QStringLiteral("Current Value")),
        Fonts::boldSystem(20), QColor::fromRgbF(0.1f, 0.1f, 0.1f), Qt::AlignRight, root);
    auto* powerBox = new ImageView(Image::named(QStringLiteral("powerbox_orange.png")), root);
    powerBox->setFrame(QRect(198, 320, 66, 42));
    powerLabel_ = label(
        QRect(211, 295, 42, 88), QStringLiteral("255"), Fonts::boldSystem(18), Qt::white, Qt::AlignHCenter, root);
    auto* previous = new Button(QRect(230, 8, 32, 32), root);
    previous->setBackgroundImage(Image::named(QStringLiteral("channel_arrow_left.png")));
    previous->setBackgroundImage(Image::named(QStringLiteral("channel_arrow_left_touch.png")), Button::Highlighted);
    connect(previous, &Control::touchUpInside, this, [this] {
        if (delegate_)
            delegate_->loadPreviousChannel();
    });
    auto* next = new Button(QRect(271, 8, 32, 32), root);
    next->setBackgroundImage(Image::named(QStringLiteral("channel_arrow_right.png")));
    next->setBackgroundImage(Image::named(QStringLiteral("channel_arrow_right_touch.png")), Button::Highlighted);
    connect(next, &Control::touchUpInside, this, [this] {
        if (delegate_)
            delegate_->loadNextChannel();
    });
    // The captions are placed by hand to fit the graph frame below, which starts at (53, 91) and
    // measures 192 × 180; moving one means moving the other.
    addGraphDescriptionLabels(root);
    inputHistoryView_ = new InputHistoryView(QRect(53, 91, 192, 180), root);
    setView(root);
}

void InputItemViewSubController::addGraphDescriptionLabels(View* root)
{
    // The second marks hold only if updateData runs eight times a second: the graph's 192 points
    // then span 192 / 8 = 24 seconds, and 12s sits near the middle.
    const struct {
        const char* text;
        QPoint at;
    } values[] = {{"255", {278, 91}}, {"127", {278, 173}}, {"0", {278, 259}}, {"24s", {46, 281}}, {"12s", {141, 281}}};
    for (const auto& value : values)
        label(QRect(value.at, QSize(40, 10)), QString::fromLatin1(value.text), Fonts::boldSystem(12), Qt::white,
            Qt::AlignLeft, root);
    label(QRect(53, 58, 180, 20), LocalizedStrings::localizedString(QStringLiteral("Seconds Past")),
        Fonts::boldSystem(14), Qt::gray, Qt::AlignHCenter, root);
    valueCaption_
        = new TurnedLabel(kValueCaptionFrame, LocalizedStrings::localizedString(QStringLiteral("Value")), root);
    valueCaption_->setFont(Fonts::boldSystem(14));
    valueCaption_->setTextColor(Qt::gray);
}

// Loads the view first, as the label is created in loadView and would be null before it.
Label* InputItemViewSubController::channelLabel()
{
    view();
    return channelLabel_;
}

Label* InputItemViewSubController::powerLabel()
{
    view();
    return powerLabel_;
}

InputHistoryView* InputItemViewSubController::inputHistoryView()
{
    view();
    return inputHistoryView_;
}

// Switching channel keeps the points already in the graph, so a caller that wants a fresh history
// calls clear afterwards.
void InputItemViewSubController::setRepresentedItem(const std::shared_ptr<KVDMXChannel>& channel)
{
    representedItem_ = channel;
    updateData();
}

// Each call adds a point even when the value is unchanged, so the rate of calls sets the time
// scale of the graph. Without a channel nothing is touched, and the last texts remain.
void InputItemViewSubController::updateData()
{
    if (!representedItem_)
        return;
    const int value = representedItem_->value().value_or(0);
    channelLabel()->setText(QStringLiteral("%1 %2")
                                .arg(LocalizedStrings::localizedString(QStringLiteral("Channel")))
                                .arg(representedItem_->channel().value_or(0)));
    powerLabel()->setText(QString::number(value));
    // setLevel does not load the view itself; the label accessors above have done so by now.
    setLevel(value);
    inputHistoryView()->addPointForValue(float(value));
}

// The bar grows upwards from a fixed lower edge. For 127 the height is 185 * 127 / 255 = 92 and
// the top 266 + 1 - 92 = 175; the 1 is added because QRect::bottom() is the last row inside the
// rectangle. Values outside 0 to 255 are clamped, so the bar never leaves its track.
void InputItemViewSubController::setLevel(int value)
{
    const int height = kLevelBarFrame.height() * std::clamp(value, 0, kMaxLevel) / kMaxLevel;
    levelBar_->setFrame(
        QRect(kLevelBarFrame.left(), kLevelBarFrame.bottom() + 1 - height, kLevelBarFrame.width(), height));
}

// Empties the graph alone; the channel, its number and the level bar stay.
void InputItemViewSubController::clear()
{
    inputHistoryView()->clearPlotPoints();
}

void InputItemViewSubController::viewWillAppear(bool)
{
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.boolForKey(SettingsKey::NodeInputEnabled) && defaults.boolForKey(SettingsKey::NodeEnabled)) {
        if (delegate_)
            delegate_->setInputChannelViewLoaded();
        // Points from an earlier visit would join the new ones as if no time had passed between
        // them.
        clear();
    } else if (NavigationController* navigation = navigationController())
        navigation->popToRootViewController(false);
}
