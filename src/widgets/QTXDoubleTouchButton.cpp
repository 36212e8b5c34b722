/*
 * Posts the notification if a new touch has a tapCount of exactly 2, and passes other touches, a
 * third tap included, on to Button.
 */
#include "widgets/QTXDoubleTouchButton.h"

#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

void QTXDoubleTouchButton::touchesBegan(const Touches& touches)
{
    if (std::any_of(touches.begin(), touches.end(), [](const Touch& touch) { return touch.tapCount == 2; })) {
        NotificationCenter::defaultCenter().post(doubleTouchButtonPressedNotification);
        return;
    }
    Button::touchesBegan(touches);
}
