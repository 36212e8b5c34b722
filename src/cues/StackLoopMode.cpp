/*
 * Looks up the next mode and the picture in tables indexed by mode, after a range check.
 */
#include "cues/StackLoopMode.h"

#include <array>

namespace {
// Entry n is the mode after n: 0 leads to 3, and 4 to 1.
constexpr std::array<int, StackLoopMode::kCount> kNextMode{3, 2, 0, 4, 1};
constexpr std::array<const char*, StackLoopMode::kCount> kImageNames{"cuestack_loop.png", "cuestack_playonce.png",
    "cuestack_playcue.png", "cuestack_infinity.png", "cuestack_allstacks.png"};
} // namespace

int StackLoopMode::next(int mode)
{
    return isValid(mode) ? kNextMode[size_t(mode)] : mode;
}

QString StackLoopMode::imageName(int mode)
{
    return isValid(mode) ? QString::fromLatin1(kImageNames[size_t(mode)]) : QString();
}
