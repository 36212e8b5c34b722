/*
 * Lays out one menu row, choosing the text's left inset once, from whether an image name was
 * given, and reusing it at every layout.
 */
#include "patch/PatchMenuCell.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"

namespace {
constexpr QSize kImageSize{30, 30};
constexpr int kTextInsetWithImage = 50;
constexpr int kTextInset = 12;
} // namespace

PatchMenuCell::PatchMenuCell(
    const QString& reuseIdentifier, const QString& text, const QString& imageName, AccessoryType accessory, int height)
    : TableViewCell(QRect(0, 0, kWidth, height), reuseIdentifier)
    , textInset_(imageName.isEmpty() ? kTextInset : kTextInsetWithImage)
{
    setAccessoryType(accessory);
    if (!imageName.isEmpty()) {
        auto* image = new ImageView(Image::named(imageName), contentView());
        // Centres the image vertically: at height 44 it starts at y 7. It ends at x 40, 10 short
        // of the text.
        image->setFrame(QRect(QPoint(10, (height - kImageSize.height()) / 2), kImageSize));
        image->show();
    }
    Label* label = textLabel();
    label->setFont(Fonts::boldSystem(17));
    label->setText(text);
    label->setFrame(contentView()->rect().adjusted(textInset_, 0, -kTextInset, 0));
}

void PatchMenuCell::layoutSubviews()
{
    // The base lays out first, so the text is fitted to the resulting content view.
    TableViewCell::layoutSubviews();
    textLabel()->setFrame(contentView()->rect().adjusted(textInset_, 0, -kTextInset, 0));
}
