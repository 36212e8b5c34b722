/*
 * Maps a channel type to its box image and letter, and decides how strongly that image is drawn
 * for a given layout and colour mode. The two questions are independent: a type keeps its look on
 * a layout it does not suit, and only the opacity drops.
 */
#include "patch/grid/ChannelTypeLook.h"

#include "show/KVDMXChannel.h"
#include "show/QTXOstrellaOutTrack.h"

using enum KVDMXChannel::Type;

namespace {
constexpr int kRGBMode = 0;
constexpr int kCMYMode = 1;

bool isLevelLayout(int layout)
{
    return layout == QTXOstrellaOutTrack::Intensity || layout == QTXOstrellaOutTrack::SoundControl;
}

bool isXYLayout(int layout)
{
    return layout == QTXOstrellaOutTrack::XY8Bit || layout == QTXOstrellaOutTrack::XY16Bit;
}
} // namespace

// Types without a letter leave it empty, which is different from returning nothing. Y and Yellow
// share the letter Y and are told apart by their images.
std::optional<ChannelTypeLook> ChannelTypeLook::forType(int type)
{
    switch (type) {
    case Power:
        return ChannelTypeLook{QStringLiteral("chbox_purp.png"), {}};
    case ConstantValue:
        return ChannelTypeLook{QStringLiteral("chbox_coolgrey.png"), {}};
    case ReversePower:
        return ChannelTypeLook{QStringLiteral("chbox_orange.png"), {}};
    case Red:
        return ChannelTypeLook{QStringLiteral("chbox_red.png"), QStringLiteral("R")};
    case Green:
        return ChannelTypeLook{QStringLiteral("chbox_green.png"), QStringLiteral("G")};
    case Blue:
        return ChannelTypeLook{QStringLiteral("chbox_blue.png"), QStringLiteral("B")};
    case Alpha:
        return ChannelTypeLook{QStringLiteral("chbox_grey.png"), {}};
    case X:
        return ChannelTypeLook{QStringLiteral("chbox_pink1.png"), QStringLiteral("X")};
    case Y:
        return ChannelTypeLook{QStringLiteral("chbox_pink2.png"), QStringLiteral("Y")};
    case XFine:
        return ChannelTypeLook{QStringLiteral("chbox_pink1b.png"), QStringLiteral("Xf")};
    case YFine:
        return ChannelTypeLook{QStringLiteral("chbox_pink2b.png"), QStringLiteral("Yf")};
    case Cyan:
        return ChannelTypeLook{QStringLiteral("chbox_cyan.png"), QStringLiteral("C")};
    case Magenta:
        return ChannelTypeLook{QStringLiteral("chbox_magenta.png"), QStringLiteral("M")};
    case Yellow:
        return ChannelTypeLook{QStringLiteral("chbox_yellow.png"), QStringLiteral("Y")};
    default:
        return std::nullopt;
    }
}

// Fine types are stricter than coarse ones: on an XY8Bit layout X is at full strength but XFine is
// dimmed. ConstantValue suits any layout.
bool ChannelTypeLook::isFullStrength(int type, int layout, int colorMode)
{
    switch (type) {
    case Power:
    case ReversePower:
        return isLevelLayout(layout);
    case ConstantValue:
        return true;
    case Red:
    case Green:
    case Blue:
        // Tested against the opposite mode, as for cyan, magenta and yellow below, so a colour
        // mode other than 0 or 1 shows both colour sets at full strength.
        return layout == QTXOstrellaOutTrack::ColorChanger && colorMode != kCMYMode;
    case Alpha:
        return layout == QTXOstrellaOutTrack::ColorChanger;
    case X:
    case Y:
        return isXYLayout(layout);
    case XFine:
    case YFine:
        return layout == QTXOstrellaOutTrack::XY16Bit;
    case Cyan:
    case Magenta:
    case Yellow:
        return layout == QTXOstrellaOutTrack::ColorChanger && colorMode != kRGBMode;
    default:
        return false;
    }
}

// Red on a colour changer gives 1.0 in mode 0 and 0.45 in mode 1.
double ChannelTypeLook::alphaFor(int type, int layout, int colorMode)
{
    return isFullStrength(type, layout, colorMode) ? 1.0 : kDimmedAlpha;
}
