/*
 * Turns a bit mask of commands into items of the window's shared edit menu. One table fixes both
 * their order and their titles, so buttonFor can find a button again by the title showMenu gave
 * it. Other panes may use the same menu, so hiding it or looking up a button first checks that it
 * is anchored to this area.
 */
#include "cues/StackEditMenu.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/EditMenuView.h"

#include <utility>

namespace {
constexpr std::pair<StackEditMenu::Command, const char*> kCommands[] = {
    {StackEditMenu::Cut, StackEditMenu::kCutTitle},
    {StackEditMenu::Copy, StackEditMenu::kCopyTitle},
    {StackEditMenu::Paste, StackEditMenu::kPasteTitle},
};

QString titleOf(StackEditMenu::Command command)
{
    for (const auto& [own, title] : kCommands) {
        if (own == command)
            return LocalizedStrings::localizedString(QLatin1String(title));
    }
    return {};
}
} // namespace

StackEditMenu::StackEditMenu(QWidget* area)
    : QObject(area)
    , area_(area)
{
}

bool StackEditMenu::showMenu(const QRect& target, int commands, std::function<void(Command)> perform)
{
    if (!area_)
        return false;
    std::vector<EditMenuView::Item> items;
    for (const auto& [command, title] : kCommands) {
        // Each command is one bit: a mask of 5 (Cut is 1, Paste is 4) gives two items, in table
        // order.
        if (commands & command)
            items.push_back({titleOf(command), [perform, command = command] {
                                 if (perform)
                                     perform(command);
                             }});
    }
    // With nothing to offer, a menu still open here from an earlier press is closed.
    if (items.empty()) {
        hideMenu();
        return false;
    }
    return EditMenuView::shared(area_)->showMenu(target, area_, std::move(items));
}

void StackEditMenu::hideMenu()
{
    if (isMenuVisible())
        EditMenuView::existing(area_)->hideMenu();
}

bool StackEditMenu::isMenuVisible() const
{
    const EditMenuView* menu = area_ ? EditMenuView::existing(area_) : nullptr;
    return menu && menu->isMenuVisible() && menu->anchor() == area_;
}

Button* StackEditMenu::buttonFor(Command command) const
{
    return isMenuVisible() ? EditMenuView::existing(area_)->buttonTitled(titleOf(command)) : nullptr;
}
