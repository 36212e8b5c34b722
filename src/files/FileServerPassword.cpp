/*
 * Decides which password the server's store item holds. appear settles the mode when the screen
 * opens, finishEditing applies what was typed, and forget tidies up at the end. Mode changes go
 * through setCustom, which keeps the member and the saved setting equal.
 */
#include "files/FileServerPassword.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordStore.h"
#include "sharing/FileServer.h"

#include <QRandomGenerator>

namespace {
// No 0/O, 1/l/I: the operator reads the passcode off the screen and types it elsewhere.
constexpr char kPasscodeAlphabet[] = "23456789abcdefghjkmnpqrstuvwxyz";

QString service()
{
    return QString::fromLatin1(FileServer::kPasswordService);
}

QString account()
{
    return QString::fromLatin1(FileServer::kPasswordAccount);
}
} // namespace

FileServerPassword::FileServerPassword(PasswordStore& store, UserDefaults& settings)
    : store_(store)
    , settings_(settings)
{
}

QString FileServerPassword::appear()
{
    const std::optional<QString> stored = store_.password(service(), account());
    QString fieldText;
    // The setting alone is not enough: if the store has no password, the screen falls back to
    // random mode.
    if (settings_.boolForKey(kUsingCustomPasswordKey) && stored) {
        usingCustomPassword_ = true;
        fieldText = *stored;
    } else {
        switchToRandom();
    }
    setCustom(usingCustomPassword_);
    return fieldText;
}

FileServerPassword::Outcome FileServerPassword::finishEditing(const QString& text, const QString& originalText)
{
    const qsizetype length = text.size();
    // Lengths 4 to 26 pass, so 3 or 27 is invalid. Empty text is not an error but a request
    // handled below.
    if (length > 0 && (length < kMinLength || length > kMaxLength)) {
        // A changed but invalid text gives up the custom password; in random mode the current
        // passcode stays.
        if (text != originalText && usingCustomPassword_)
            switchToRandom();
        return Outcome::Invalid;
    }
    if (length > 0) {
        setCustom(true);
        store_.setPassword(service(), account(), text);
    } else if (!originalText.isEmpty()) {
        // Clearing a field that had text returns to random mode. If it was empty from the start,
        // the passcode on show is kept.
        switchToRandom();
    }
    return Outcome::Accepted;
}

void FileServerPassword::forget()
{
    // A custom password stays stored, because the next appear needs to find it.
    if (!usingCustomPassword_)
        store_.removePassword(service(), account());
}

QString FileServerPassword::createRandomPasscode()
{
    // sizeof also counts the closing null character, hence the - 1. bounded excludes its limit, so
    // the 31 characters are reached by indexes 0 to 30.
    constexpr quint32 kAlphabetSize = sizeof kPasscodeAlphabet - 1;
    QString passcode;
    for (int i = 0; i < kPasscodeLength; ++i)
        passcode += QLatin1Char(kPasscodeAlphabet[QRandomGenerator::system()->bounded(kAlphabetSize)]);
    return passcode;
}

void FileServerPassword::switchToRandom()
{
    setCustom(false);
    passcode_ = createRandomPasscode();
    store_.setPassword(service(), account(), passcode_);
}

void FileServerPassword::setCustom(bool on)
{
    usingCustomPassword_ = on;
    settings_.setBool(kUsingCustomPasswordKey, on);
}
