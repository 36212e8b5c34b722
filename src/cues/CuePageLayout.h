#pragma once

#include <QRect>

#include <optional>

// The arithmetic of the cue pages: how many pages a cue count needs, where each pad stands
// on its page, which page a scroll offset shows and which slot a dragged pad aims at.
class CuePageLayout {
public:
    static constexpr int kPadWidth = 128;
    static constexpr int kPadHeight = 140;

    CuePageLayout(int rows, int cuesPerRow, bool landscape);

    int rows() const { return rows_; }
    int cuesPerRow() const { return cuesPerRow_; }
    int perPage() const { return rows_ * cuesPerRow_; }
    int topInset() const;
    int rowPitch() const;
    // The band a row takes when a dragged pad's row is found.
    int rowBand() const { return topInset() + rowPitch(); }
    int pageWidth() const { return cuesPerRow_ * kPadWidth; }

    // At least one page.
    int numberOfPages(int cueCount) const;
    int pageOfIndex(int index) const;
    // The pad of slot `slot` of its page; slot -1 parks left of the page in the first row,
    // slot perPage() right of it.
    QRect padFrame(int slot) const;
    // The page nearest the offset; exactly half a page counts for the next one.
    static int scrollPage(double offsetX, double pageWidth);
    // The cue index a pad dragged to `topLeft` (in the grid) on `page` aims at, among
    // `cueCount` cues, with `filledPads` pads of that page showing a cue: 0 left of the first
    // slot, nothing past the last cue (the order stays as it is).
    std::optional<int> targetIndex(const QPoint& topLeft, int page, int filledPads, int cueCount) const;
    // The row of a pad whose top stands at y, limited to 0 … rows().
    int rowAt(int y) const;
    // Rows of a page holding `filledPads` cues, as the drag counts them.
    int filledRows(int filledPads) const;

private:
    int rows_;
    int cuesPerRow_;
    bool landscape_;
};
