/*
 * Checks the arithmetic that places cue pads on pages, counts the pages and turns a dragged pad's
 * position back into a list index. It works on plain numbers and rectangles, with no view
 * involved.
 */
#include "cues/CuePageLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(CuePageLayoutTest, RowsStandByShapeAndOrientation)
{
    struct Case {
        int rows, cuesPerRow;
        bool landscape;
        std::vector<int> rowTops;
    };
    const Case cases[]{
        {1, 8, true, {12}},
        {2, 6, false, {12, 168}},
        {4, 8, true, {16, 190, 364, 538}},
        {6, 6, false, {12, 168, 324, 480, 636, 792}},
    };
    for (const Case& c : cases) {
        const CuePageLayout layout(c.rows, c.cuesPerRow, c.landscape);
        for (int row = 0; row < c.rows; ++row) {
            // The second pad of each row is used, so x is one pad width, 128, and only the top
            // varies by row. In portrait, rows are 156 apart: 12 + 5 × 156 = 792.
            const QRect pad = layout.padFrame(row * c.cuesPerRow + 1);
            EXPECT_EQ(pad, QRect(128, c.rowTops[size_t(row)], 128, 140)) << c.rows << "x" << c.cuesPerRow;
        }
    }
}

TEST(CuePageLayoutTest, PagesCountAndTheScrollOffsetPicksTheNearestPage)
{
    const CuePageLayout layout(2, 6, false);
    // Two rows of six hold 12 cues. An empty list still has one page, and the 13th cue opens the
    // second.
    for (auto [cues, pages] : {std::pair{0, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}})
        EXPECT_EQ(layout.numberOfPages(cues), pages) << cues;
    EXPECT_EQ(layout.pageOfIndex(12), 1);
    for (auto [offset, page] : {std::pair{0.0, 0}, {383.0, 0}, {384.0, 1}, {1536.0, 2}})
        EXPECT_EQ(CuePageLayout::scrollPage(offset, 768), page) << offset;
    // A width of zero gives page 0 and must not be divided by.
    EXPECT_EQ(CuePageLayout::scrollPage(100, 0), 0);
}

TEST(CuePageLayoutTest, ADraggedPadAimsAtASlotOfTheListAndNeverBeyond)
{
    const CuePageLayout layout(2, 6, false);
    struct Case {
        QPoint topLeft;
        int page, filled, cues;
        std::optional<int> target;
    };
    // The target is page × 12 + row × 6 + column: (130, 170) is row 1, column 1, so 7. With three
    // cues, x 256 aims at index 2, while x 384 would be index 3 and gets nothing.
    const Case cases[]{
        {{128, 12}, 0, 12, 20, 1},
        {{130, 170}, 0, 12, 20, 7},
        // Below the last filled row it lands in that row.
        {{128, 170}, 0, 5, 5, 1},
        // A full page counts one row more: below it aims at the next page.
        {{0, 340}, 0, 12, 20, 12},
        // Past the last cue it aims at nothing; left of the first page it clamps.
        {{640, 12}, 0, 3, 3, std::nullopt},
        {{384, 12}, 0, 3, 3, std::nullopt},
        {{256, 12}, 0, 3, 3, 2},
        {{-300, 12}, 0, 3, 3, 0},
        {{0, 12}, 1, 3, 14, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.targetIndex(c.topLeft, c.page, c.filled, c.cues), c.target)
            << c.topLeft.x() << "," << c.topLeft.y();
}
} // namespace
