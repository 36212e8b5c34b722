/*
 * Builds a plain black view of fixed width and constructor-given height, and sets that same size
 * as the popover's content size. Separately, it turns a colour chooser's two swatch-row
 * notifications into calls with the matching height constant.
 */
#include "mixer/TrackValueEnterViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/View.h"
#include "widgets/ColorChooser.h"

TrackValueEnterViewController::TrackValueEnterViewController(int height, QObject* parent)
    : ViewController(parent)
    , height_(height)
{
    setContentSizeForViewInPopover({kWidth, height});
}

void TrackValueEnterViewController::followSwatchRows(const void* owner, std::function<void(int height)> resize)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Each lambda keeps its own copy of `resize`, so whatever that callable refers to has to last
    // until `owner` removes its observers.
    center.addObserver(
        ColorChooser::hideColorSwatchRowsNotification, nullptr, [resize] { resize(kChooserHeightWithoutSwatches); },
        owner);
    center.addObserver(
        ColorChooser::showColorSwatchRowsNotification, nullptr, [resize] { resize(kChooserHeight); }, owner);
}

void TrackValueEnterViewController::loadView()
{
    auto* view = new View(QRect(0, 0, kWidth, height_));
    view->setBackgroundColor(Qt::black);
    setView(view);
}
