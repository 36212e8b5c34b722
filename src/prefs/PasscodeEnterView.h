#pragma once

#include "platform/uikit/MainTimer.h"
#include "platform/uikit/View.h"
#include "prefs/PasscodeEntry.h"

#include <array>
#include <functional>

class Button;
class Label;

// The keypad on which the operator types a new lock passcode twice. The boxes only ever
// show "•"; the confirmation panel slides in from the right once the first entry is full.
// Digits and Backspace typed on the keyboard count as key presses.
class PasscodeEnterView : public View {
    Q_OBJECT
public:
    static constexpr double kSlideSeconds = 0.33;
    static constexpr double kSuccessDelay = 0.4;

    explicit PasscodeEnterView(const QRect& frame, QWidget* parent = nullptr);

    // Told, a moment after a matching confirmation, with the passcode typed.
    void setSuccess(std::function<void(const QString& passcode)> success) { success_ = std::move(success); }

    void keypadPressed(int key);
    Button* keyButton(int key) const;
    const PasscodeEntry& entry() const { return entry_; }
    Label* messageLabel() const { return messageLabel_; }
    View* panel(int index) const { return panels_[size_t(index)]; }
    QString boxTitle(int panel, int box) const;

protected:
    void layoutSubviews() override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    PasscodeEntry::Listener entryListener();
    void makePanel(int index, const QString& caption);
    void makeKeypad();
    void placeSubviews();
    void showBoxes();
    void slideInConfirmation();

    PasscodeEntry entry_;
    std::array<View*, 2> panels_{};
    std::array<Label*, 2> captions_{};
    std::array<std::array<Button*, PasscodeEntry::kDigits>, 2> boxes_{};
    std::array<Button*, 11> keys_{};
    Label* messageLabel_ = nullptr;
    MainTimer successTimer_;
    std::function<void(const QString&)> success_;
};
