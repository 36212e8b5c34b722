/*
 * Paints the switch from on_ and flips it on a tap. Taps and code both go through setOn, which
 * stores the state and asks for a repaint; valueChanged comes from the tap handler only, so
 * setting the switch from code sends no signal.
 */
#include "widgets/PrefsSwitch.h"

#include "platform/uikit/Fonts.h"

#include <QPainter>

namespace {
constexpr double kCornerRadius = 5.0;
const QColor kOnColour(0, 127, 234);
const QColor kOffColour(238, 238, 238);
} // namespace

QRect PrefsSwitch::rowFrame(int rowWidth)
{
    // In a row 320 wide, x is 320 - 94 - 18 = 208.
    return QRect(QPoint(rowWidth - kSize.width() - kRowRightInset, kRowTop), kSize);
}

PrefsSwitch::PrefsSwitch(const QRect& frame, QWidget* parent)
    : Control(frame, parent)
{
    connect(this, &Control::touchUpInside, this, [this] {
        // The state changes before the signal, so a listener that asks isOn() gets the new value.
        setOn(!on_);
        emit valueChanged();
    });
}

void PrefsSwitch::setOn(bool on, bool)
{
    on_ = on;
    update();
}

void PrefsSwitch::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, the one-pixel outline is not cut off at the edge. A width of
    // 94 leaves 93, and halves of 46.5.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QColor(150, 150, 150));
    painter.setBrush(on_ ? kOnColour : kOffColour);
    painter.drawRoundedRect(body, kCornerRadius, kCornerRadius);
    const double half = body.width() / 2;
    const QRectF knob = on_ ? QRectF(body.left() + half, body.top(), half, body.height())
                            : QRectF(body.left(), body.top(), half, body.height());
    const QRectF text = on_ ? QRectF(body.left(), body.top(), half, body.height())
                            : QRectF(body.left() + half, body.top(), half, body.height());
    QLinearGradient knobFill(knob.topLeft(), knob.bottomLeft());
    knobFill.setColorAt(0, QColor(250, 250, 250));
    knobFill.setColorAt(1, QColor(205, 205, 205));
    painter.setBrush(knobFill);
    painter.drawRoundedRect(knob, kCornerRadius, kCornerRadius);
    painter.setFont(Fonts::boldSystem(16));
    painter.setPen(on_ ? Qt::white : QColor(128, 128, 128));
    painter.drawText(text, Qt::AlignCenter, on_ ? QStringLiteral("ON") : QStringLiteral("OFF"));
}
