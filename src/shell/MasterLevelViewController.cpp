/*
 * Gives the master level screen a 320 by 100 patterned view as root.
 */
#include "shell/MasterLevelViewController.h"

#include "platform/uikit/Image.h"
#include "widgets/PatternView.h"

void MasterLevelViewController::loadView()
{
    setView(new PatternView(Image::named(QStringLiteral("stacks_bg.png")), QRect(QPoint(0, 0), kSize)));
}
