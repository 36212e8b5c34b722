/*
 * Turns touches on the pad into tempo taps and posts a notification when the tempo reports one.
 */
#include "audio/screens/BPMTapView.h"

#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

BPMTapView::BPMTapView(const QRect& frame, QWidget* parent, Clock& clock)
    : View(frame, parent)
    , tempo_(clock)
{
}

void BPMTapView::touchesBegan(const Touches&)
{
    // A tap for which the tempo returns false posts nothing.
    if (tempo_.tap())
        NotificationCenter::defaultCenter().post(NotificationName::TapBPMDidUpdate, static_cast<QObject*>(this), this);
}
