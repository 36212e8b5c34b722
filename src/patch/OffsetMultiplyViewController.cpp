/*
 * Puts a "Number of fixtures" label and field under the base panel's start channel row.
 */
#include "patch/OffsetMultiplyViewController.h"

#include "patch/PatchPanelControls.h"

namespace {

constexpr int kButtonsTop = 136;

} // namespace

OffsetMultiplyViewController::OffsetMultiplyViewController(
    std::function<void()> ok, std::function<void()> cancel, QObject* parent)
    : StartChannelPanelViewController(kSize, kButtonsTop, std::move(ok), std::move(cancel), parent)
{
}

void OffsetMultiplyViewController::addRowsBelowStartChannel(View* root)
{
    PatchPanelControls::labelWithFrame(QRect(20, 68, 174, 30), QStringLiteral("Number of fixtures"), root);
    numFixturesField_ = PatchPanelControls::numberField(QRect(216, 68, 50, 30), root);
}

TextField* OffsetMultiplyViewController::numFixturesField()
{
    // Loads the view first, because the field stays null until addRowsBelowStartChannel has built
    // it.
    view();
    return numFixturesField_;
}
