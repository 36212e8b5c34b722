#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class Button;
class QWidget;

// The edit menu of a stack list: the window's shared edit menu with the commands the pane
// allows (Cut, Copy, Paste), over the pressed row or point. A command closes it, and so does a
// tap anywhere outside it, which does nothing else (a tap on a row leaves the selection as it
// is). With no command allowed it stays closed.
class StackEditMenu : public QObject {
    Q_OBJECT
public:
    enum Command { Cut = 1 << 0, Copy = 1 << 1, Paste = 1 << 2 };
    static constexpr char kCutTitle[] = "Cut";
    static constexpr char kCopyTitle[] = "Copy";
    static constexpr char kPasteTitle[] = "Paste";

    // The menu of the pane whose view is `area`.
    explicit StackEditMenu(QWidget* area);

    // `target` in the coordinates of `area`; answers whether the menu shows.
    bool showMenu(const QRect& target, int commands, std::function<void(Command)> perform);
    void hideMenu();
    // Whether the window's menu shows this pane's commands.
    bool isMenuVisible() const;
    // The shown command's button, or null.
    Button* buttonFor(Command command) const;

private:
    QPointer<QWidget> area_;
};
