#pragma once

#include <QWidget>

// Marks a view laid over the window for a while (a popover's panel, an alert, a modal screen's
// backdrop): a press inside it is its own, so a popover open under it does not take the press
// for a tap outside and close.
namespace OverlayProperty {
inline constexpr const char* kName = "ostrellaOverlay";

inline void mark(QWidget* view)
{
    view->setProperty(kName, true);
}
} // namespace OverlayProperty
