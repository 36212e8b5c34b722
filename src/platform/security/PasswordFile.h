#pragma once

#include "platform/security/PasswordBackend.h"

#include <QJsonObject>
#include <QMutex>

// Secrets in a JSON file (service -> account -> secret) readable and writable by the user
// only (0600, in a 0700 folder). Each call reads the file afresh, so several stores agree;
// writes are atomic. A damaged file is moved aside (not overwritten) before a new one is made.
class PasswordFile final : public PasswordBackend {
public:
    // Library/Keychain/Passwords.json under the data root.
    static QString defaultPath();

    explicit PasswordFile(QString path);

    std::optional<QString> password(const QString& service, const QString& account) const override;
    bool setPassword(const QString& service, const QString& account, const QString& secret) override;
    bool removePassword(const QString& service, const QString& account) override;

private:
    std::optional<QJsonObject> read() const;
    bool write(const QJsonObject& services);
    bool makePrivateFolder() const;
    void moveDamagedFileAside() const;

    const QString path_;
    mutable QMutex mutex_;
};
