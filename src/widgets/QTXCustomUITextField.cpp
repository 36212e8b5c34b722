/*
 * Moves the bounds down by textOffset_ before the base class works out the text rectangle from
 * them.
 */
#include "widgets/QTXCustomUITextField.h"

QTXCustomUITextField::QTXCustomUITextField(const QRect& frame, QWidget* parent)
    : TextField(frame, parent)
{
    // A virtual call made in the base constructor cannot reach this class's textRectForBounds, so
    // the rectangle is updated here.
    updateTextRect();
}

void QTXCustomUITextField::setTextOffset(float offset)
{
    textOffset_ = offset;
    updateTextRect();
}

QRectF QTXCustomUITextField::textRectForBounds(const QRectF& bounds) const
{
    return TextField::textRectForBounds(bounds.translated(0, textOffset_));
}
