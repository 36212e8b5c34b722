/*
 * Draws a background image with one centred line of text, over which a child spinner sits. The
 * default text is localized at construction, while a text set later is shown as given. Without the
 * background image nothing is drawn, not even the text.
 */
#include "widgets/BusyLoadingView.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Fonts.h"

#include <QPainter>

const QString BusyLoadingView::loadingText = QStringLiteral("Loading");

BusyLoadingView::BusyLoadingView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , bg_(Image::named("loading_wndw.png"))
    , activityView_(new ActivityIndicatorView(this))
    , messageString_(LocalizedStrings::localizedString(loadingText))
{
    const int w = frame.width();
    activityView_->setHidesWhenStopped(false);
    // Both coordinates use the width, as the view is square: at 96 a 20-point spinner goes to (38,
    // 47).
    activityView_->move(w / 2 - activityView_->width() / 2, w / 2 - activityView_->height() / 2 + 9);
}

void BusyLoadingView::setMessageString(const QString& message)
{
    messageString_ = message;
    update();
}

void BusyLoadingView::draw(QPainter& painter)
{
    if (bg_.isNull())
        return;
    bg_.drawAt(painter, QPointF(0, 0));
    const QFont font = Fonts::boldSystem(16);
    const double textWidth = Fonts::textWidth(messageString_, font);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(width() / 2.0 - textWidth / 2, 8, textWidth, 20),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, messageString_);
}
