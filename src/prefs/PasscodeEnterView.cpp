/*
 * Draws a two-step passcode entry and feeds its keys to entry_, which holds the digits and the
 * stage. Keypad buttons and keyboard both end in keypadPressed, which updates entry_ and then
 * redraws the boxes from it. entry_ answers through three listener callbacks that slide the
 * panels, show the mismatch message or start the success timer. Layout reads the stage from entry_
 * too, so a resize keeps the right panel in view.
 */
#include "prefs/PasscodeEnterView.h"

#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {
constexpr int kPanelHeight = 110;
constexpr int kBoxSide = 56;
constexpr int kBoxGap = 16;
constexpr int kKeyWidth = 90;
constexpr int kKeyHeight = 48;
constexpr int kKeyGap = 8;
const QString kBullet = QStringLiteral("•");

QString localized(const char* key)
{
    return QCoreApplication::translate("Localizable", key);
}
} // namespace

PasscodeEnterView::PasscodeEnterView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , entry_(entryListener())
{
    setBackgroundColor(QColor(200, 205, 215));
    setFocusPolicy(Qt::StrongFocus);
    makePanel(0, localized("Enter a passcode"));
    makePanel(1, localized("Re-enter your passcode"));
    messageLabel_ = new Label(this);
    messageLabel_->setFont(Fonts::boldSystem(15));
    messageLabel_->setTextColor(QColor(170, 30, 30));
    messageLabel_->setTextAlignment(Qt::AlignCenter);
    messageLabel_->setText(localized("Passcodes did not match. Try again."));
    messageLabel_->hide();
    makeKeypad();
    placeSubviews();
}

PasscodeEntry::Listener PasscodeEnterView::entryListener()
{
    return {[this] { slideInConfirmation(); }, [this] { messageLabel_->show(); },
        [this] {
            // The delay lets keypadPressed return and draw the last bullet before success_ runs.
            // Both success_ and the passcode are read when the timer fires, not when it starts.
            successTimer_.start(kSuccessDelay, false, [this] {
                if (success_)
                    success_(entry_.enteredPassword());
            });
        }};
}

void PasscodeEnterView::makePanel(int index, const QString& caption)
{
    auto* panel = new View(this);
    panels_[size_t(index)] = panel;
    auto* title = new Label(panel);
    captions_[size_t(index)] = title;
    title->setFont(Fonts::boldSystem(17));
    title->setTextAlignment(Qt::AlignCenter);
    title->setText(caption);
    for (int box = 0; box < PasscodeEntry::kDigits; ++box) {
        auto* button = new Button(QRect(), panel);
        button->setBackgroundColor(Qt::white);
        button->setTitleColor(Qt::black);
        button->setTitleFont(Fonts::boldSystem(32));
        // The boxes are buttons used for display only, so they take no clicks.
        button->setEnabled(false);
        boxes_[size_t(index)][size_t(box)] = button;
    }
}

void PasscodeEnterView::makeKeypad()
{
    for (int index = 0; index < 11; ++index) {
        // Indexes 0 to 8 give keys 1 to 9, index 9 gives 0 and index 10 the delete key.
        const int key = index < 9 ? index + 1 : (index == 9 ? 0 : PasscodeEntry::kDeleteKey);
        auto* button = new Button(QRect(), this);
        button->setBackgroundColor(Qt::white);
        button->setTitleColor(Qt::black);
        button->setTitleFont(Fonts::boldSystem(22));
        button->setTitle(key == PasscodeEntry::kDeleteKey ? QStringLiteral("⌫") : QString::number(key));
        button->setTag(key);
        // A clicked key must not take the focus, or typed digits would stop reaching keyPressEvent
        // of this view.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &Control::touchUpInside, this, [this, key] { keypadPressed(key); });
        keys_[size_t(index)] = button;
    }
}

// Laid out for whatever frame the navigation gives the view: the panels across the top (the
// confirmation waiting to the right until the first entry is full), the keypad at the bottom.
void PasscodeEnterView::placeSubviews()
{
    const bool confirming = entry_.stage() != PasscodeEntry::Stage::First;
    for (int index = 0; index < 2; ++index) {
        View* panel = panels_[size_t(index)];
        // At a width of 320 the panels stand at 0 and 320 for the first entry, and at -320 and 0
        // after it.
        const int offset = (index - (confirming ? 1 : 0)) * width();
        panel->setFrame(QRect(offset, 0, width(), kPanelHeight));
        captions_[size_t(index)]->setFrame(QRect(0, 10, width(), 24));
        const int left = (width() - PasscodeEntry::kDigits * kBoxSide - (PasscodeEntry::kDigits - 1) * kBoxGap) / 2;
        for (int box = 0; box < PasscodeEntry::kDigits; ++box)
            boxes_[size_t(index)][size_t(box)]->setFrame(
                QRect(left + box * (kBoxSide + kBoxGap), 44, kBoxSide, kBoxSide));
    }
    messageLabel_->setFrame(QRect(0, kPanelHeight, width(), 24));
    // Centres three columns: a width of 320 leaves 320 - 270 - 16 = 34, so the keys start at 17.
    const int left = (width() - 3 * kKeyWidth - 2 * kKeyGap) / 2;
    // Four rows with a gap under each take 224. A height of 400 puts the top at 176; at 300 it
    // would be 76, so the minimum of 134 keeps the keys below the message.
    const int top = std::max(kPanelHeight + 24, height() - 4 * kKeyHeight - 4 * kKeyGap);
    // Keys 1 … 9 in rows, 0 under 8, delete under 9.
    for (int index = 0; index < 11; ++index) {
        // Slot 9, the bottom left corner, stays empty: 0 goes to slot 10 (row 3, column 1) and
        // delete to slot 11.
        const int slot = index < 9 ? index : index + 1;
        keys_[size_t(index)]->setFrame(QRect(
            left + slot % 3 * (kKeyWidth + kKeyGap), top + slot / 3 * (kKeyHeight + kKeyGap), kKeyWidth, kKeyHeight));
    }
}

// Children joining while the view is built ask for a layout; it waits for the last key.
void PasscodeEnterView::layoutSubviews()
{
    // keys_ is filled in order, so a non-null last entry means that the panels, boxes and message
    // label exist as well.
    if (keys_.back())
        placeSubviews();
}

// The digits and Backspace of the keyboard press the keypad's keys.
void PasscodeEnterView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
        keypadPressed(event->key() - Qt::Key_0);
    else if (event->key() == Qt::Key_Backspace)
        keypadPressed(PasscodeEntry::kDeleteKey);
    else
        View::keyPressEvent(event);
}

void PasscodeEnterView::showEvent(QShowEvent* event)
{
    View::showEvent(event);
    // Takes the focus on showing, so the keyboard works without a click first.
    setFocus();
}

// Finds a key by its tag, 0 to 9 or kDeleteKey; other values give null.
Button* PasscodeEnterView::keyButton(int key) const
{
    for (Button* button : keys_)
        if (button->tag() == key)
            return button;
    return nullptr;
}

// The indexes are not checked: panel must be 0 or 1 and box below kDigits.
QString PasscodeEnterView::boxTitle(int panel, int box) const
{
    return boxes_[size_t(panel)][size_t(box)]->currentTitle();
}

void PasscodeEnterView::keypadPressed(int key)
{
    // This call may run the listener, so the stage and mismatch tests below see the state after
    // the key.
    entry_.keyPressed(key);
    if (entry_.stage() == PasscodeEntry::Stage::Confirmation && !entry_.showsMismatch())
        messageLabel_->hide();
    showBoxes();
}

void PasscodeEnterView::showBoxes()
{
    for (int panel = 0; panel < 2; ++panel)
        for (int box = 0; box < PasscodeEntry::kDigits; ++box)
            boxes_[size_t(panel)][size_t(box)]->setTitle(box < entry_.filledBoxes(panel) ? kBullet : QString());
}

void PasscodeEnterView::slideInConfirmation()
{
    messageLabel_->hide();
    const QRect first = panels_[0]->frame();
    // Placed just right of the first panel, so both move left by one width together. They end
    // where placeSubviews puts them once the first stage is over, so a later layout leaves them in
    // place.
    panels_[1]->setFrame(first.translated(width(), 0));
    Animation(kSlideSeconds).frame(panels_[1], first).frame(panels_[0], first.translated(-width(), 0)).commit();
}
