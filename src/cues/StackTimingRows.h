#pragma once

#include <QPoint>

#include <functional>

class Button;
class Label;
class QObject;
class Slider;
class TextField;
class TextFieldDelegate;
class View;

// The fade and hold rows that the stack timing panel (all items) and an item's detail share: a
// fade slider beside its typed value, and a hold time whose whole row opens the time picker.
struct StackTimingRows {
    struct Values {
        float fadeSeconds = 0.0f;
        float holdSeconds = 0.0f;
        float fadeMaximum = 0.0f;
    };
    struct Wiring {
        // The panel whose life bounds the connections.
        QObject* owner = nullptr;
        TextFieldDelegate* fadeFieldDelegate = nullptr;
        std::function<void(float seconds)> fadeChanged;
        std::function<void()> holdTapped;
    };

    Slider* slider = nullptr;
    TextField* fadeField = nullptr;
    Label* holdValue = nullptr;

    // The two rows, `width` wide, one under the other from `topLeft` in `parent`, shown.
    static StackTimingRows build(View* parent, QPoint topLeft, int width, const Values& values, const Wiring& wiring);
};
