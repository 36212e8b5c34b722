#pragma once

#include <QString>

class PasswordStore;
class UserDefaults;

// The file server's password: either a random passcode made for each appearance
// of the screen (random mode) or the operator's own (custom mode), kept in the password
// store item the server reads. The mode is remembered in the setting "UsingCustomPassword".
class FileServerPassword {
public:
    static constexpr int kMinLength = 4;
    static constexpr int kMaxLength = 26;
    static constexpr int kPasscodeLength = 8;
    static constexpr char kUsingCustomPasswordKey[] = "UsingCustomPassword";

    enum class Outcome { Invalid, Accepted };

    FileServerPassword(PasswordStore& store, UserDefaults& settings);

    // The screen appears: custom mode when the setting says so and a password is stored,
    // else random mode with a new passcode. Gives the text for the field (custom password).
    QString appear();
    bool usingCustomPassword() const { return usingCustomPassword_; }
    // The passcode shown as the field's placeholder in random mode.
    QString passcode() const { return passcode_; }

    // The field's text when editing ends, against its text when editing began.
    Outcome finishEditing(const QString& text, const QString& originalText);
    // The screen goes away: a random passcode stops being valid.
    void forget();

    // kPasscodeLength characters that cannot be mistaken for one another, from the system's
    // secure random source.
    static QString createRandomPasscode();

private:
    void switchToRandom();
    void setCustom(bool on);

    PasswordStore& store_;
    UserDefaults& settings_;
    bool usingCustomPassword_ = false;
    QString passcode_;
};
