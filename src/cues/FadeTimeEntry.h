#pragma once

#include <QString>

#include <optional>

// A fade time typed into a value field: the keys it takes and the values it accepts.
class FadeTimeEntry {
public:
    static constexpr float kMaximumSeconds = 60.0f;

    // A deletion, one digit, or one point while the field has none.
    static bool acceptsReplacement(const QString& replacement, const QString& fieldText);
    // The number at the start of the text (0 without one), when it lies in 0 to 60.
    static std::optional<float> valueOf(const QString& text);
    // "4.0s", as the field shows an accepted value.
    static QString shownText(float seconds) { return QString::asprintf("%.1fs", double(seconds)); }
    // "4.0", as the field shows the kept value after a refused one.
    static QString keptText(float seconds) { return QString::asprintf("%.1f", double(seconds)); }
};
