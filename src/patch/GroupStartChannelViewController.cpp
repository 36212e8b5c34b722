/*
 * Configures the shared start channel panel with its own size and `kButtonsTop`, and moves both
 * callbacks into it.
 */
#include "patch/GroupStartChannelViewController.h"

namespace {

constexpr int kButtonsTop = 74;

} // namespace

GroupStartChannelViewController::GroupStartChannelViewController(
    std::function<void()> ok, std::function<void()> cancel, QObject* parent)
    : StartChannelPanelViewController(kSize, kButtonsTop, std::move(ok), std::move(cancel), parent)
{
}
