/*
 * Turns slot numbers into pad frames, and scroll or drag positions back into pages and cue
 * indexes, from a grid size and orientation fixed at construction. Slots are numbered row by row
 * within a page; targetIndex goes the other way, rounding a dragged pad's corner to a column and a
 * row before adding the slots of the pages before it.
 */
#include "cues/CuePageLayout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kTopInset = 12;
constexpr int kRowPitch = 156;
// Four rows in landscape stand further apart to fill the maximised view.
constexpr int kTallTopInset = 16;
constexpr int kTallRowPitch = 174;
constexpr int kTallRowsFrom = 3;
} // namespace

// Both counts are raised to at least 1, because the methods below divide by cuesPerRow_ and
// perPage().
CuePageLayout::CuePageLayout(int rows, int cuesPerRow, bool landscape)
    : rows_(std::max(1, rows))
    , cuesPerRow_(std::max(1, cuesPerRow))
    , landscape_(landscape)
{
}

int CuePageLayout::topInset() const
{
    return rows_ >= kTallRowsFrom && landscape_ ? kTallTopInset : kTopInset;
}

int CuePageLayout::rowPitch() const
{
    return rows_ >= kTallRowsFrom && landscape_ ? kTallRowPitch : kRowPitch;
}

int CuePageLayout::numberOfPages(int cueCount) const
{
    // With 8 pads a page, 8 cues give 1 page and 9 give (9 - 1) / 8 + 1 = 2.
    return cueCount <= perPage() ? 1 : (cueCount - 1) / perPage() + 1;
}

int CuePageLayout::pageOfIndex(int index) const
{
    return std::max(0, index) / perPage();
}

QRect CuePageLayout::padFrame(int slot) const
{
    if (slot < 0)
        return {-kPadWidth, topInset(), kPadWidth, kPadHeight};
    if (slot >= perPage())
        return {pageWidth(), topInset(), kPadWidth, kPadHeight};
    const int row = slot / cuesPerRow_;
    const int column = slot % cuesPerRow_;
    return {column * kPadWidth, topInset() + row * rowPitch(), kPadWidth, kPadHeight};
}

int CuePageLayout::scrollPage(double offsetX, double pageWidth)
{
    if (pageWidth <= 0)
        return 0;
    // On a page 512 wide, offset 255 gives floor(-1 / 512) + 1 = 0 and offset 256 gives floor(0) +
    // 1 = 1.
    return int(std::floor((offsetX - pageWidth / 2) / pageWidth)) + 1;
}

int CuePageLayout::rowAt(int y) const
{
    return std::clamp(int(std::lround(double(y) / rowBand())), 0, rows_);
}

int CuePageLayout::filledRows(int filledPads) const
{
    return filledPads > cuesPerRow_ ? filledPads / cuesPerRow_ + 1 : 1;
}

std::optional<int> CuePageLayout::targetIndex(const QPoint& topLeft, int page, int filledPads, int cueCount) const
{
    const int column = int(std::lround(double(topLeft.x()) / kPadWidth));
    const int row = std::min(filledRows(filledPads) - 1, rowAt(topLeft.y()));
    const int target = page * perPage() + column + cuesPerRow_ * row;
    if (target >= cueCount)
        return std::nullopt;
    // A pad dragged left of the first slot of page 0 has column -1, so its negative target becomes
    // 0.
    return std::max(target, 0);
}
