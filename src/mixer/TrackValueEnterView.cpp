/*
 * Lays out the keypad: a title bar with Done, the value field, the digit keys and a column of
 * value and step buttons. It neither reads nor writes a track. Digit and backspace taps go to the
 * delegate as a tag; the other buttons are only built here, and the user of the view must connect
 * them. All keys and buttons share one row grid, so a change to the row constants moves both
 * blocks together.
 */
#include "mixer/TrackValueEnterView.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/TextField.h"
#include "widgets/RepeatingUIButton.h"

namespace {
constexpr int kMargin = 10;
constexpr int kFieldTop = 56;
constexpr int kFieldHeight = 52;
constexpr int kRowsTop = 120;
constexpr int kRowGap = 12;
constexpr int kRowCount = 4;
// The four rows of keys share what the field leaves of the view, down to the bottom margin.
constexpr int kRowHeight
    = (TrackValueEnterView::kSize.height() - kRowsTop - kMargin - (kRowCount - 1) * kRowGap) / kRowCount;
constexpr int kKeyWidth = 62;
constexpr int kKeyGap = 10;
// The three key columns end at 10 + 3 * 62 + 2 * 10 = 216, which leaves one key gap before this
// column.
constexpr int kValueColumnLeft = 226;
constexpr int kValueButtonWidth = 84;
constexpr int kKeyCap = 13;
constexpr int kValueButtonCap = 8;
const QString kDone = QStringLiteral("Done");
const QString kBackspaceTitle = QStringLiteral("\u232B");

QRect cell(int column, int row)
{
    return {kMargin + column * (kKeyWidth + kKeyGap), kRowsTop + row * (kRowHeight + kRowGap), kKeyWidth, kRowHeight};
}

QRect valueCell(int row)
{
    return {kValueColumnLeft, kRowsTop + row * (kRowHeight + kRowGap), kValueButtonWidth, kRowHeight};
}

// Keys as a telephone lays them out: 1 to 9 in three rows, then backspace and 0.
struct KeyPlace {
    // A digit's tag is the digit itself; backspace has a tag of its own.
    int tag;
    int column;
    int row;
};
constexpr KeyPlace kKeyPlaces[] = {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}, {4, 0, 1}, {5, 1, 1}, {6, 2, 1}, {7, 0, 2},
    {8, 1, 2}, {9, 2, 2}, {TrackValueEnterView::kBackspaceTag, 0, 3}, {0, 1, 3}};
} // namespace

TrackValueEnterView::TrackValueEnterView(QWidget* parent)
    : View(QRect(QPoint(0, 0), kSize), parent)
{
    setBackgroundColor(Qt::black);
    navigationBar_ = new NavigationBar(this);
    navigationBar_->setFrame(QRect(0, 0, kSize.width(), NavigationBar::kHeight));
    doneButton_ = new BarButtonItem(LocalizedStrings::localizedString(kDone), BarButtonItem::Style::Done, this);
    titleNavItem_.setRightBarButtonItem(doneButton_);
    // The title is set after the view is built, so the bar has to show the item again at each
    // change.
    connect(
        &titleNavItem_, &NavigationItem::changed, this, [this] { navigationBar_->showItems(&titleNavItem_, nullptr); });
    navigationBar_->showItems(&titleNavItem_, nullptr);

    valueLabel_ = new TextField(QRect(kMargin, kFieldTop, kSize.width() - 2 * kMargin, kFieldHeight), this);
    valueLabel_->setFont(Fonts::boldSystem(30));
    valueLabel_->setAlignment(Qt::AlignCenter);
    valueLabel_->setTextColor(Qt::white);
    valueLabel_->setBackgroundImage(Image::named(QStringLiteral("powerbox_black.png")));
    for (const KeyPlace& place : kKeyPlaces) {
        const QString title = place.tag == kBackspaceTag ? kBackspaceTitle : QString::number(place.tag);
        // The slot is the tag plus one, with backspace just below 0 in slot 0 and digit 9 in slot
        // 10. keyButton uses the same shift, so the two must change together.
        keys_.at(std::size_t(place.tag + 1)) = makeKey(cell(place.column, place.row), title, place.tag);
    }
    fullButton_ = makeValueButton(valueCell(0), QStringLiteral("Full"));
    midButton_ = makeValueButton(valueCell(1), QStringLiteral("Mid"));
    offButton_ = makeValueButton(valueCell(2), QStringLiteral("Off"));
    const QRect stepRow = valueCell(3);
    // The two step buttons split one value cell: (84 - 10) / 2 = 37 each, the second starting 47
    // to the right and ending flush with the cell.
    const int stepWidth = (stepRow.width() - kKeyGap) / 2;
    upButton_ = styled(new RepeatingUIButton(QRect(stepRow.topLeft(), QSize(stepWidth, kRowHeight)), this),
        QStringLiteral("\u25B2"), QStringLiteral("black_confirm_button.png"),
        QStringLiteral("black_confirm_button_touch.png"));
    upButton_->setTag(kUpTag);
    downButton_ = styled(
        new RepeatingUIButton(QRect(stepRow.x() + stepWidth + kKeyGap, stepRow.y(), stepWidth, kRowHeight), this),
        QStringLiteral("\u25BC"), QStringLiteral("black_confirm_button.png"),
        QStringLiteral("black_confirm_button_touch.png"));
    downButton_->setTag(kDownTag);
}

Button* TrackValueEnterView::keyButton(int tag) const
{
    // Other tags give null here, because at() would throw for an index outside the array.
    if (tag < kBackspaceTag || tag > 9)
        return nullptr;
    return keys_.at(std::size_t(tag + 1));
}

void TrackValueEnterView::keypadPressed(int tag)
{
    // Without a delegate a key press has no effect.
    if (delegate_)
        delegate_->keypadDidPress(tag);
}

Button* TrackValueEnterView::makeKey(const QRect& frame, const QString& title, int tag)
{
    auto* key = styled(new Button(frame, this), title, QStringLiteral("black_confirm_button.png"),
        QStringLiteral("black_confirm_button_touch.png"));
    key->setTag(tag);
    // The tag is captured by value, so the handler does not read it back from the button.
    connect(key, &Control::touchUpInside, this, [this, tag] { keypadPressed(tag); });
    return key;
}

Button* TrackValueEnterView::makeValueButton(const QRect& frame, const QString& title)
{
    Button* button = styled(new Button(frame, this), title, QStringLiteral("grey_track_button.png"),
        QStringLiteral("grey_track_button_touch.png"));
    // Has to come after styled, which sets the normal title to white; the dark title suits the
    // grey image and turns white while pressed.
    button->setTitleColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    button->setTitleColor(Qt::white, Button::Highlighted);
    return button;
}

// Returning the concrete type lets the step buttons stay RepeatingUIButton without a cast. The
// template is defined in this source file, so only code here can instantiate it.
template <typename ButtonType>
ButtonType* TrackValueEnterView::styled(
    ButtonType* button, const QString& title, const QString& image, const QString& pressed)
{
    // The cap, the end part that is not stretched, is picked by the start of the normal image's
    // name: 8 for grey, 13 for others. The pressed image gets the same cap, so the two images of a
    // pair need ends of equal width.
    const int cap = image.startsWith(QLatin1String("grey")) ? kValueButtonCap : kKeyCap;
    button->setBackgroundImage(Image::named(image).stretchable(cap, 0));
    button->setBackgroundImage(Image::named(pressed).stretchable(cap, 0), Button::Highlighted);
    button->setTitleFont(Fonts::boldSystem(22));
    button->setTitleColor(Qt::white);
    // The title is used as the lookup key for its translation, so callers pass the untranslated
    // text.
    button->setTitle(LocalizedStrings::localizedString(title));
    return button;
}
