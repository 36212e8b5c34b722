/*
 * Covers a screen with a centred message over a background picture; the label is a child widget,
 * so it paints above what draw fills in.
 */
#include "prefs/DisabledView.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"

#include <QPainter>

DisabledView::DisabledView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , messageLabel_(new Label(QRect(0, 200, 320, 30), this))
{
    messageLabel_->setText(QStringLiteral("Input Disabled"));
    messageLabel_->setTextAlignment(Qt::AlignCenter);
    messageLabel_->setFont(Fonts::system(20));
}

void DisabledView::draw(QPainter& painter)
{
    // The picture is a texture brush, so it repeats across larger frames; without it nothing is
    // filled.
    const Image background = Image::named(QStringLiteral("bg_main.png"));
    if (!background.isNull())
        painter.fillRect(rect(), QBrush(background.pixels()));
}
