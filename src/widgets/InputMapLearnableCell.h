#pragma once

#include "platform/uikit/TableViewCell.h"

class Button;
class Label;

// A learnable command of the MIDI settings tables: its name, and a button that shows what it
// has learned ("Learn" while nothing) and arms learning for it.
class InputMapLearnableCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 54;
    static constexpr QLatin1String kReuseIdentifier{"InputMapLearnableCell"};
    static constexpr QLatin1String kLearnTitle{"Learn"};

    explicit InputMapLearnableCell(QWidget* parent = nullptr);

    Label* commandLabel() const { return commandLabel_; }
    Button* learnButton() const { return learnButton_; }

    // The command's name, the learned message's text (or "Learn") and whether MIDI input is
    // there to learn from: without it the row is grey and the button takes no touches.
    void fill(const QString& command, const QString& learned, bool midiAvailable);

private:
    Label* commandLabel_;
    Button* learnButton_;
};
