#pragma once

class QObject;

// What the application controller needs of the editors a mixer column opens in a popover:
// the value keypad for a track's level, X or Y, and the colour chooser for its start or end
// colour. The controller has checked the edited cue's lock before asking.
class ValueEditorScreen {
public:
    enum class Value { Level = 0, X = 1, Y = 2 };
    enum class ColorEnd { Start = 0, End = 1 };

    virtual ~ValueEditorScreen() = default;

    // `column` is the mixer column that asked (the notification's object).
    virtual void openKeypad(QObject* column, Value value) = 0;
    virtual void openColorPicker(QObject* column, ColorEnd end) = 0;
    // An open keypad or colour chooser shows its track's value again (after a cue change).
    virtual void reloadControlsPopups() = 0;
};
