#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class Button;
class Label;
class TextField;
class View;

// The controls of the small patch panels: white bold labels, black confirm buttons, centred
// number fields and the number pad's Done key, on the panels' tiled dark background.
class PatchPanelControls {
public:
    // The panels' background, tiled.
    static constexpr char kBackgroundTile[] = "track_value_bg.png";
    static View* panelView(const QSize& size);
    static Label* labelWithFrame(const QRect& frame, const QString& text, View* parent);
    static Button* confirmButtonWithFrame(const QRect& frame, const QString& title, View* parent);
    // The confirm buttons' look (the small menus wear it too): centred content, the black
    // stretchable background, white bold 18.
    static void styleConfirmButton(Button* button);
    // The number pad's Done key over the pad's empty lower left corner of a panel
    // `panelHeight` high; hidden until a panel field is typed.
    static Button* numPadDoneKey(int panelHeight, View* parent);
    static constexpr QSize kDoneKeySize{106, 53};
    static TextField* numberField(const QRect& frame, View* parent);
};
