#pragma once

#include <QRect>
#include <QString>

class Button;
class Label;
class TextField;
class View;

// The controls of the small patch panels: white bold labels, black confirm buttons and
// centred number fields, on the panels' tiled dark background.
class PatchPanelControls {
public:
    // The panels' background, tiled.
    static constexpr char kBackgroundTile[] = "track_value_bg.png";
    static View* panelView(const QSize& size);
    static Label* labelWithFrame(const QRect& frame, const QString& text, View* parent);
    static Button* confirmButtonWithFrame(const QRect& frame, const QString& title, View* parent);
    static TextField* numberField(const QRect& frame, View* parent);
};
