#pragma once

#include <QString>

#include <optional>

// The checks of the values typed on the settings and status screens. Each answers the value
// to store, or nothing when the text must be refused.
class PrefsValidation {
public:
    static constexpr int kNodeNameMaxLength = 17;
    static constexpr int kMinPort = 1;
    static constexpr int kMaxPort = 65535;
    static constexpr int kMinSacnUniverse = 1;
    static constexpr int kMaxSacnUniverse = 63999;
    static constexpr int kMinSacnPriority = 1;
    static constexpr int kMaxSacnPriority = 200;
    static constexpr float kMaxFadeSeconds = 60.0f;

    enum class NodeName { Valid, TooLong, Empty };
    static NodeName checkNodeName(const QString& name);

    // The address in dotted form when `text` is a plain IPv4 address ("a.b.c.d").
    static std::optional<QString> ipv4Address(const QString& text);
    // The leading integer of `text` (blanks before it skipped) when it lies in min..max.
    static std::optional<int> boundedInteger(const QString& text, int min, int max);
    static std::optional<int> port(const QString& text);
    static std::optional<int> sacnUniverse(const QString& text);
    static std::optional<int> sacnPriority(const QString& text);
    // The leading number of `text` in seconds when it lies in 0..60.
    static std::optional<float> fadeSeconds(const QString& text);
    // Whether a time field that the typing leaves holding `text` takes `replacement`: a
    // deletion, one digit, or a "." while the field holds none.
    static bool acceptsTimeCharacters(const QString& text, const QString& replacement);
    // "1.0s", "01:15.5", "01:00:00.0", "1d 00:00:00.0".
    static QString timecodeStringFromTotalSeconds(float seconds);
};
