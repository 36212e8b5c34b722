/*
 * When a hold asks this list for a menu, it posts the touch point as two floats, x first and then
 * y.
 */
#include "cues/StackCuesPasteableTableView.h"

#include "cues/StackNotificationNames.h"
#include "platform/foundation/NotificationCenter.h"

#include <QVariantList>

void StackCuesPasteableTableView::launchMenuController()
{
    NotificationCenter::defaultCenter().post(StackNotificationName::LaunchMenuControllerFromEmptyStackCuesTableView,
        QVariantList{float(touchPoint().x()), float(touchPoint().y())});
}
