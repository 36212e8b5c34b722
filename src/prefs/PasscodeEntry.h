#pragma once

#include <QString>

#include <functional>

// The keypad logic of setting the lock passcode: four digits, then the same four again to
// confirm. Screens show the boxes from filledBoxes() and react to the listener.
class PasscodeEntry {
public:
    enum class Stage { First, Confirmation, Confirmed };

    static constexpr int kDigits = 4;
    static constexpr int kDeleteKey = -1;

    struct Listener {
        // The first entry is complete: the confirmation panel comes in.
        std::function<void()> confirmationStarted;
        // The confirmation differs: it was cleared, the first entry stays.
        std::function<void()> mismatched;
        // Both entries match; enteredPassword() holds the passcode.
        std::function<void()> confirmed;
    };

    explicit PasscodeEntry(Listener listener = {});

    // A digit key (0 to 9) or the delete key.
    void keyPressed(int key);

    Stage stage() const { return stage_; }
    // Digits typed in the entry of the given panel (0 first, 1 confirmation).
    int filledBoxes(int panel) const;
    bool showsMismatch() const { return mismatch_; }
    QString enteredPassword() const { return enteredPassword_; }

private:
    QString& currentEntry();
    void typeDigit(int digit);
    void completeEntry();

    Listener listener_;
    Stage stage_ = Stage::First;
    QString firstPassword_;
    QString secondPassword_;
    QString enteredPassword_;
    bool mismatch_ = false;
};
