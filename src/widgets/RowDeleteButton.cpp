/*
 * Applies the localized title, bold white text and red background at construction, while size and
 * position come from the caller's frame, which need not use kSize.
 */
#include "widgets/RowDeleteButton.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Fonts.h"

namespace {
const QColor kDeleteRed(200, 30, 30);
constexpr int kTitleSize = 14;
} // namespace

RowDeleteButton::RowDeleteButton(const QRect& frame, QWidget* parent)
    : Button(frame, parent)
{
    setTitle(LocalizedStrings::localizedString(QStringLiteral("Delete")));
    setTitleColor(Qt::white);
    setTitleFont(Fonts::boldSystem(kTitleSize));
    setBackgroundColor(kDeleteRed);
}
