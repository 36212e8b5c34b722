/*
 * Builds each font from a list of families in order of preference and a whole pixel size, and
 * measures text with fractional metrics.
 */
#include "platform/uikit/Fonts.h"

#include <QFontMetricsF>
#include <QStringList>

namespace {
QFont make(const QStringList& families, double size, bool bold)
{
    QFont font;
    font.setFamilies(families);
    // Qt takes whole pixel sizes above zero: 12.5 becomes 13, and 0.3 is raised to 1.
    font.setPixelSize(std::max(1, qRound(size)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
const QStringList kSystemFamilies{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
const QStringList kMarkerFamilies{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
} // namespace

QFont Fonts::system(double size)
{
    return make(kSystemFamilies, size, false);
}

QFont Fonts::boldSystem(double size)
{
    return make(kSystemFamilies, size, true);
}

QFont Fonts::marker(double size)
{
    QFont font = make(kMarkerFamilies, size, false);
    font.setItalic(true);
    return font;
}

double Fonts::textWidth(const QString& text, const QFont& font)
{
    // This is the advance, where a next character would start, so an italic overhang is not
    // counted.
    return QFontMetricsF(font).horizontalAdvance(text);
}
