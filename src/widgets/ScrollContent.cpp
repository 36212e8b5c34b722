/*
 * Clears the direct children of the content view; their own descendants are deleted with them.
 */
#include "widgets/ScrollContent.h"

#include "platform/uikit/ScrollView.h"

void ScrollContent::removeLater(ScrollView& list)
{
    for (QWidget* old : list.contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->deleteLater();
    }
}
