/*
 * Posts the held point as a list of two floats, x before y, which an observer has to read by
 * position.
 */
#include "cues/StacksPasteableTableView.h"

#include "cues/StackNotificationNames.h"
#include "platform/foundation/NotificationCenter.h"

#include <QVariantList>

void StacksPasteableTableView::launchMenuController()
{
    NotificationCenter::defaultCenter().post(StackNotificationName::LaunchMenuControllerFromEmptyStacksTableView,
        QVariantList{float(touchPoint().x()), float(touchPoint().y())});
}
