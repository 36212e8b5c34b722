#pragma once

#include "platform/foundation/Topic.h"
#include "platform/uikit/Button.h"

// A button whose second tap of a double tap posts "DoubleTouchButtonPressed" (no object)
// instead of working as a tap; single taps work as usual.
class QTXDoubleTouchButton : public Button {
    Q_OBJECT
public:
    static constexpr Topic<NoPayload> doubleTouchButtonPressedNotification{"DoubleTouchButtonPressed"};

    using Button::Button;

    void touchesBegan(const Touches& touches) override;
};
