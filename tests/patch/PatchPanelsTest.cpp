/*
 * Builds the two number panels with empty callbacks and checks that the root view of both is a
 * PatternView filled with the shared tile image.
 */
#include "patch/GroupStartChannelViewController.h"
#include "patch/OffsetMultiplyViewController.h"
#include "patch/PatchPanelControls.h"
#include "platform/uikit/Image.h"
#include "widgets/PatternView.h"

#include <gtest/gtest.h>

namespace {

// Both number panels lie on the value background, drawn and repeated over the panel.
TEST(PatchPanelsTest, BothPanelsLieOnTheTiledValueBackground)
{
    OffsetMultiplyViewController offsetMultiply([] {}, [] {});
    GroupStartChannelViewController groupStart([] {}, [] {});
    const Image tile = Image::named(QLatin1String(PatchPanelControls::kBackgroundTile));
    ASSERT_FALSE(tile.isNull());
    // The cast to a common base lets one loop check both panels. Comparing pixels proves the same
    // picture is used, and the width check proves it has to repeat to cover the panel.
    for (ViewController* panel :
        {static_cast<ViewController*>(&offsetMultiply), static_cast<ViewController*>(&groupStart)}) {
        auto* background = dynamic_cast<PatternView*>(panel->view());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->pattern().pixels(), tile.pixels());
        EXPECT_LT(tile.pixels().width(), background->width()) << "a tile, repeated";
    }
}

} // namespace
