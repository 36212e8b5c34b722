#pragma once

#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/View.h"
#include "show/ShowTypes.h"

#include <QSize>

#include <array>

class BarButtonItem;
class Button;
class NavigationBar;
class RepeatingUIButton;
class TextField;

// Receives the digit keys (0 to 9) and backspace (-1) of a value keypad.
class TrackValueEnterViewDelegate {
public:
    virtual ~TrackValueEnterViewDelegate() = default;
    virtual void keypadDidPress(int tag) = 0;
};

// The value keypad: the track's name and Done above a number field, digit keys with
// backspace, Full, Mid and Off, and the repeating Up and Down buttons. It edits nothing
// itself: its owner wires the buttons and answers the keys.
class TrackValueEnterView : public View {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 450};
    static constexpr int kBackspaceTag = -1;
    static constexpr int kUpTag = 777;
    static constexpr int kDownTag = 666;

    explicit TrackValueEnterView(QWidget* parent = nullptr);

    TextField* valueLabel() const { return valueLabel_; }
    Button* offButton() const { return offButton_; }
    Button* midButton() const { return midButton_; }
    Button* fullButton() const { return fullButton_; }
    RepeatingUIButton* upButton() const { return upButton_; }
    RepeatingUIButton* downButton() const { return downButton_; }
    BarButtonItem* doneButton() const { return doneButton_; }
    NavigationItem* titleNavItem() { return &titleNavItem_; }
    // The digit key of a tag from 0 to 9, or backspace for -1.
    Button* keyButton(int tag) const;

    TrackPtr representedItem() const { return representedItem_.lock(); }
    void setRepresentedItem(const TrackPtr& track) { representedItem_ = track; }
    int trackPowerType() const { return trackPowerType_; }
    void setTrackPowerType(int type) { trackPowerType_ = type; }
    TrackValueEnterViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TrackValueEnterViewDelegate* delegate) { delegate_ = delegate; }

    void keypadPressed(int tag);

private:
    Button* makeKey(const QRect& frame, const QString& title, int tag);
    Button* makeValueButton(const QRect& frame, const QString& title);
    template <typename ButtonType>
    ButtonType* styled(ButtonType* button, const QString& title, const QString& image, const QString& pressed);

    NavigationItem titleNavItem_;
    NavigationBar* navigationBar_ = nullptr;
    BarButtonItem* doneButton_ = nullptr;
    TextField* valueLabel_ = nullptr;
    std::array<Button*, 11> keys_{};
    Button* offButton_ = nullptr;
    Button* midButton_ = nullptr;
    Button* fullButton_ = nullptr;
    RepeatingUIButton* upButton_ = nullptr;
    RepeatingUIButton* downButton_ = nullptr;
    std::weak_ptr<QTXOstrellaOutTrack> representedItem_;
    int trackPowerType_ = 0;
    TrackValueEnterViewDelegate* delegate_ = nullptr;
};
