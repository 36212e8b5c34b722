#pragma once

#include <QFont>

class Label;

// Long texts are drawn smaller before they are cut short.
namespace FittingFont {

// The smallest size a name on a note or a pad shrinks to.
constexpr double kSmallestNameSize = 10.0;

// `font`, a pixel smaller at a time until `text` fits in `width`, but not below `smallestSize`.
QFont fitting(const QFont& font, const QString& text, double width, double smallestSize);

// Shows `text` in the label, in `font` or as much smaller as it needs to fit, down to
// kSmallestNameSize.
void showName(Label& label, const QString& text, const QFont& font);

} // namespace FittingFont
