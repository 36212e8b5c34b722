#pragma once

#include <QString>

#include <optional>

// How the channel grid presents a channel type: its box image, its letter and whether the
// type belongs to the track's fixture type (drawn at full strength) or not (dimmed).
struct ChannelTypeLook {

    static constexpr double kDimmedAlpha = 0.45;

    QString imageName;
    // Empty for types that show none.
    QString letter;

    // Nothing for none and for codes the grid does not know: the box shows its number only.
    static std::optional<ChannelTypeLook> forType(int type);
    static bool isFullStrength(int type, int channelLayoutType, int colorModeType);
    static double alphaFor(int type, int channelLayoutType, int colorModeType);
};
