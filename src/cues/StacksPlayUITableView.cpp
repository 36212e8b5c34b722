/*
 * Passes its own starting margin to the protected base constructor.
 */
#include "cues/StacksPlayUITableView.h"

StacksPlayUITableView::StacksPlayUITableView(const QRect& frame, QWidget* parent)
    : StacksUITableView(frame, kStartMargin, parent)
{
}
