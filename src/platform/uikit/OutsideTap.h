#pragma once

#include <functional>

class QEvent;
class QObject;
class QPoint;
class QWidget;

// The one rule of the panels that a tap outside closes (popovers, action sheets, edit menus):
// a press or touch that lands outside the panel closes it and is used up whole. Its moves, its
// release and the double click it begins reach nothing either, so a tap meant to close never
// acts on what lies under the panel. Events for another window, or for another overlay shown
// in the panel's window (an alert over a popover), are not the panel's business.
namespace OutsideTap {

// The widget property that marks an overlay: a view shown over the window, such as a popover's
// frame or an alert's dimmed cover, whose presses belong to it.
inline constexpr char kOverlayProperty[] = "ostrellaOverlay";

// Whether the event begins a press or a touch. Cheap, and safe while widgets are being
// destroyed: a filter asks it before it looks at its panel.
bool isPress(const QEvent& event);

// Whether an event for `receiver` concerns `panel`: it goes to the panel's window and not to
// another overlay there.
bool concerns(const QObject* receiver, const QWidget* panel);

// Whether `event`, on its way to `receiver`, is a press outside `panel` (and not on a point of
// the window that `letThrough` keeps usable while the panel shows). If so, the rest of its
// gesture is used up already; the caller closes its panel and takes the event (its event
// filter answers true).
bool takes(QObject* receiver, QEvent* event, const QWidget* panel,
    const std::function<bool(const QPoint& windowPoint)>& letThrough = {});

// For a panel that nothing but a tap outside closes from the window: while it shows, such a
// tap runs `close`. The watch lasts as long as the panel.
void closeOnTapOutside(QWidget* panel, std::function<void()> close);

} // namespace OutsideTap
