/*
 * Collects two four-digit entries key by key, compares them and reports each change of stage
 * through the optional listener callbacks. keyPressed() feeds typeDigit(), which hands a full
 * entry to completeEntry(); stage_ decides which of the two strings the next key edits.
 */
#include "prefs/PasscodeEntry.h"

PasscodeEntry::PasscodeEntry(Listener listener)
    : listener_(std::move(listener))
{
}

int PasscodeEntry::filledBoxes(int panel) const
{
    return int((panel == 0 ? firstPassword_ : secondPassword_).size());
}

QString& PasscodeEntry::currentEntry()
{
    return stage_ == Stage::First ? firstPassword_ : secondPassword_;
}

void PasscodeEntry::keyPressed(int key)
{
    // Once confirmed the passcode is on its way to the store; later keys must not alter it.
    if (stage_ == Stage::Confirmed)
        return;
    if (key == kDeleteKey) {
        QString& entry = currentEntry();
        if (!entry.isEmpty())
            entry.chop(1);
        return;
    }
    if (key >= 0 && key <= 9)
        typeDigit(key);
}

void PasscodeEntry::typeDigit(int digit)
{
    // The mismatch notice lasts until the first digit of the new attempt; the delete key leaves it
    // up.
    if (stage_ == Stage::Confirmation)
        mismatch_ = false;
    QString& entry = currentEntry();
    entry.append(QString::number(digit));
    if (entry.size() == kDigits)
        completeEntry();
}

void PasscodeEntry::completeEntry()
{
    if (stage_ == Stage::First) {
        stage_ = Stage::Confirmation;
        mismatch_ = false;
        if (listener_.confirmationStarted)
            listener_.confirmationStarted();
        return;
    }
    if (secondPassword_ != firstPassword_) {
        secondPassword_.clear();
        mismatch_ = true;
        if (listener_.mismatched)
            listener_.mismatched();
        return;
    }
    // State is updated before the callback, so a listener that reads enteredPassword() or stage()
    // sees the finished result.
    enteredPassword_ = firstPassword_;
    stage_ = Stage::Confirmed;
    if (listener_.confirmed)
        listener_.confirmed();
}
