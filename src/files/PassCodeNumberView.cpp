/*
 * Paints the pass-code title, the digit boxes and the instructions directly in draw(), without
 * child widgets. setCode() only stores the code and asks for a repaint; the instructions are put
 * together once, in the constructor.
 */
#include "files/PassCodeNumberView.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"

#include <QPainter>

namespace {
constexpr QSize kBoxSize{66, 80};
constexpr int kBoxY = 50;

QString text(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}
} // namespace

// One arg() call fills all four places in a single pass, so a "%1" inside a translated text would
// not be replaced.
PassCodeNumberView::PassCodeNumberView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , descText_(
          QStringLiteral("%1\n%2\n\n%3 %4")
              .arg(text("Important!"),
                  text("To send and receive files to/from this device you must enter this code into the transfer "
                       "application on your computer."),
                  text(
                      "Your device must be on the same network subnet as the host computer to establish a connection."),
                  text("You can only pair this device with one computer at a time.")))
{
}

void PassCodeNumberView::setCode(const QString& code)
{
    code_ = code;
    update();
}

void PassCodeNumberView::draw(QPainter& painter)
{
    const Image box = Image::named(QStringLiteral("pcode_num_box.png"));
    painter.setRenderHint(QPainter::Antialiasing);
    for (const int x : kBoxX) {
        // Without the image a 66 by 80 box is drawn: the first spans x 13 to 79, 10 short of the
        // next at 89.
        const QRect frame(QPoint(x, kBoxY), box.isNull() ? kBoxSize : box.size());
        if (box.isNull()) {
            painter.setPen(QColor(140, 140, 140));
            painter.setBrush(QColor(40, 40, 40));
            painter.drawRoundedRect(frame, 8, 8);
        } else {
            painter.drawImage(frame.topLeft(), box.pixels());
        }
    }
    painter.setPen(Qt::white);
    painter.setFont(Fonts::system(18));
    painter.drawText(QPoint(120, 14 + 18), text("Pass-code"));
    painter.setFont(Fonts::system(48));
    // kDigitX only gives the count and kBoxX the positions, so both need the same length. A code
    // of "12" fills two boxes; digits past the fourth are not drawn.
    for (int index = 0; index < int(kDigitX.size()) && index < code_.size(); ++index)
        painter.drawText(QRect(kBoxX[size_t(index)], kBoxY, kBoxSize.width(), kBoxSize.height()), Qt::AlignCenter,
            code_.mid(index, 1));
    painter.setFont(Fonts::system(14));
    painter.drawText(QRect(18, 140, width() - 40, 228), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, descText_);
}
