#pragma once

#include "platform/uikit/View.h"

#include <functional>

class Button;

// The edit menu of the stack lists: a dark bar with the commands the pane allows (Cut, Copy,
// Paste), shown above the pressed row or point. A command closes it, and so does a tap
// anywhere outside it, which does nothing else (a tap on a row leaves the selection as it
// is). With no command allowed it stays closed.
class StackEditMenu : public View {
    Q_OBJECT
public:
    enum Command { Cut = 1 << 0, Copy = 1 << 1, Paste = 1 << 2 };
    static constexpr char kCutTitle[] = "Cut";
    static constexpr char kCopyTitle[] = "Copy";
    static constexpr char kPasteTitle[] = "Paste";

    explicit StackEditMenu(QWidget* parent);

    // `target` in the coordinates of `parent`; answers whether the menu shows.
    bool showMenu(const QRect& target, int commands, std::function<void(Command)> perform);
    void hideMenu();
    bool isMenuVisible() const { return isVisible(); }
    Button* buttonFor(Command command) const;

protected:
    void draw(QPainter& painter) override;

private:
    std::vector<std::pair<Command, Button*>> buttons_;
    std::function<void(Command)> perform_;
};
