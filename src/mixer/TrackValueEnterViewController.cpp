#include "mixer/TrackValueEnterViewController.h"

#include "platform/uikit/View.h"

TrackValueEnterViewController::TrackValueEnterViewController(int height, QObject* parent)
    : ViewController(parent)
    , height_(height)
{
    setContentSizeForViewInPopover({kWidth, height});
}

void TrackValueEnterViewController::loadView()
{
    auto* view = new View(QRect(0, 0, kWidth, height_));
    view->setBackgroundColor(Qt::black);
    setView(view);
}
