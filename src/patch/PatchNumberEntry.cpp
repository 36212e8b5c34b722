/*
 * Parses, range-checks and filters short typed numbers without touching a field; callers apply the
 * results.
 */
#include "patch/PatchNumberEntry.h"

int PatchNumberEntry::integerValue(const QString& text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    // isDigit also accepts other scripts' digits, so the bound keeps ASCII only.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    bool ok = false;
    const int value = text.left(end).toInt(&ok);
    // A lone sign, no digits or an int overflow reads 0.
    return ok ? value : 0;
}

PatchNumberEntry::Check PatchNumberEntry::check(const QString& text, const Limits& limits)
{
    if (text.isEmpty())
        return {std::nullopt, limits.emptyShowsZero ? std::optional(QStringLiteral("0")) : std::nullopt};
    // Length is tested before value: "0012" is refused and cut to "001".
    if (text.size() > kMaxDigits)
        return {std::nullopt, text.left(kMaxDigits)};
    const int value = integerValue(text);
    // Out of range returns neither value nor replacement text.
    if (value < limits.low || value > limits.high)
        return {};
    return {value, std::nullopt};
}

bool PatchNumberEntry::allowsChange(int currentLength, const QString& replacement)
{
    if (replacement.isEmpty())
        return true;
    return replacement.size() == 1 && replacement[0].isDigit() && replacement[0].unicode() < 128
        && currentLength + replacement.size() <= kMaxDigits;
}
