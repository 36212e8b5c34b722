/*
 * Filters a fade time key by key while it is typed, then reads the finished text as seconds.
 */
#include "cues/FadeTimeEntry.h"

#include <QRegularExpression>

bool FadeTimeEntry::acceptsReplacement(const QString& replacement, const QString& fieldText)
{
    if (replacement.isEmpty())
        return true;
    if (replacement.size() != 1)
        return false;
    const QChar key = replacement.front();
    // The check below 128 is needed because isDigit also accepts the digits of other scripts.
    return key.isDigit() && key.unicode() < 128 ? true : key == u'.' && !fieldText.contains(u'.');
}

std::optional<float> FadeTimeEntry::valueOf(const QString& text)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    // Only the leading number counts: "12.5s" gives 12.5 and "s" gives 0, while "75" and "-3" are
    // refused.
    const float value = match.hasMatch() ? match.captured(0).trimmed().toFloat() : 0.0f;
    if (value < 0.0f || value > kMaximumSeconds)
        return std::nullopt;
    return value;
}
