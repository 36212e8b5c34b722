#pragma once

#include <QString>

#include <optional>

// The short number fields of the patch screens: at most three digits, read like a number
// typed on the pad ("12a" reads 12, "-1" reads -1, no digits read 0), checked against the
// field's range when Return or OK commits them.
class PatchNumberEntry {
public:
    static constexpr int kMaxDigits = 3;

    struct Limits {
        int low;
        int high;
        // A channel field given back empty shows "0" after the alert.
        bool emptyShowsZero;
    };
    static constexpr Limits kChannel{1, 512, true};
    static constexpr Limits kDMXValue{0, 255, false};

    struct Check {
        // The value when the text is within the limits.
        std::optional<int> value;
        // The text the field shows after a refusal, when it changes.
        std::optional<QString> correctedText;
    };

    static int integerValue(const QString& text);
    static Check check(const QString& text, const Limits& limits);
    // The typing filter: one digit at a time (or a deletion), three digits at most.
    static bool allowsChange(int currentLength, const QString& replacement);
};
