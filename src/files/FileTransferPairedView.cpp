/*
 * Shows which computer is paired, with an unpair button and a help text. The name and the button
 * are child widgets lying over the background, while the plate, the caption and the help text are
 * painted in draw. The owner sets the name and connects the button through the accessors.
 */
#include "files/FileTransferPairedView.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"

#include <QPainter>

namespace {
// Shared by the label and the painted plate, so the name stays centred on it.
constexpr QRect kPlate{22, 34, 276, 80};

QString text(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}
} // namespace

FileTransferPairedView::FileTransferPairedView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , machineLabel_(new Label(kPlate, this))
    , unpairButton_(new Button(QRect(22, 134, 276, 56), this))
    , descText_(QStringLiteral("%1\n\n%2")
                    .arg(text("File transfer to or from this device is only available when this panel is open."),
                        text("To pair with a different computer press the unpair button above.")))
{
    machineLabel_->setFont(Fonts::boldSystem(36));
    machineLabel_->setTextColor(Qt::white);
    machineLabel_->setTextAlignment(Qt::AlignCenter);
    machineLabel_->setText(kPlaceholder);
    unpairButton_->setButtonType(Button::RoundedRect);
    unpairButton_->setTitle(text("Unpair"));
    unpairButton_->setTitleFont(Fonts::boldSystem(20));
}

// "Paired computer:" engraved: light one pixel below, near-black on top.
void FileTransferPairedView::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawRoundedRect(kPlate, 10, 10);
    painter.setFont(Fonts::boldSystem(18));
    painter.setPen(QColor::fromRgbF(0.7f, 0.7f, 0.7f));
    // The y value is the text's baseline: 21 for the light copy, 20 for the dark one. The dark
    // copy must come second to cover the light one.
    painter.drawText(QPoint(26, 3 + 18), text("Paired computer:"));
    painter.setPen(QColor::fromRgbF(0.05f, 0.05f, 0.05f));
    painter.drawText(QPoint(26, 2 + 18), text("Paired computer:"));
    painter.setFont(Fonts::system(14));
    painter.setPen(Qt::white);
    // Starts 20 below the button, which ends at 190, and wraps to the view's width less 30 on each
    // side.
    painter.drawText(QRect(30, 210, width() - 60, 130), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, descText_);
}
