#include "files/FileServerPassword.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordStore.h"
#include "sharing/FileServer.h"

#include <QRandomGenerator>

namespace {
constexpr quint32 kLowestPasscode = 1000;
constexpr quint32 kPasscodeRange = 9000;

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
    if (length > 0 && (length < kMinLength || length > kMaxLength)) {
        if (text != originalText && usingCustomPassword_)
            switchToRandom();
        return Outcome::Invalid;
    }
    if (length > 0) {
        setCustom(true);
        store_.setPassword(service(), account(), text);
    } else if (!originalText.isEmpty()) {
        switchToRandom();
    }
    return Outcome::Accepted;
}

void FileServerPassword::forget()
{
    if (!usingCustomPassword_)
        store_.removePassword(service(), account());
}

QString FileServerPassword::createRandomPasscode()
{
    return QString::number(kLowestPasscode + QRandomGenerator::system()->bounded(kPasscodeRange));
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
