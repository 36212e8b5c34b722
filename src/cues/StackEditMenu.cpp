#include "cues/StackEditMenu.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/OutsideTap.h"

#include <QPainter>

namespace {
constexpr int kButtonWidth = 64;
constexpr int kHeight = 36;
constexpr int kGap = 4;
constexpr QColor kMenuColor{30, 30, 30, 235};
} // namespace

StackEditMenu::StackEditMenu(QWidget* parent)
    : View(parent)
{
    for (const auto& [command, title] :
        {std::pair{Cut, kCutTitle}, std::pair{Copy, kCopyTitle}, std::pair{Paste, kPasteTitle}}) {
        auto* button = new Button(this);
        button->setTitle(LocalizedStrings::localizedString(title));
        button->setTitleColor(Qt::white);
        button->setTitleFont(Fonts::boldSystem(14));
        connect(button, &Button::touchUpInside, this, [this, command = command] {
            hideMenu();
            if (perform_)
                perform_(command);
        });
        buttons_.emplace_back(command, button);
    }
    hide();
    OutsideTap::closeOnTapOutside(this, [this] { hideMenu(); });
}

bool StackEditMenu::showMenu(const QRect& target, int commands, std::function<void(Command)> perform)
{
    perform_ = std::move(perform);
    int x = 0;
    for (const auto& [command, button] : buttons_) {
        button->setVisible(commands & command);
        if (commands & command) {
            button->setFrame(QRect(x, 0, kButtonWidth, kHeight));
            x += kButtonWidth;
        }
    }
    if (x == 0) {
        hideMenu();
        return false;
    }
    const QSize area = parentWidget()->size();
    const int left = std::clamp(target.center().x() - x / 2, 0, std::max(area.width() - x, 0));
    const int top = target.top() - kHeight - kGap >= 0 ? target.top() - kHeight - kGap : target.bottom() + kGap;
    setFrame(QRect(left, top, x, kHeight));
    raise();
    show();
    return true;
}

void StackEditMenu::hideMenu()
{
    hide();
}

Button* StackEditMenu::buttonFor(Command command) const
{
    for (const auto& [own, button] : buttons_) {
        if (own == command)
            return button;
    }
    return nullptr;
}

void StackEditMenu::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMenuColor);
    painter.drawRoundedRect(QRectF(bounds()), 6, 6);
}
