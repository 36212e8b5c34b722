/*
 * The interface PasswordStore calls, whichever store it chose; in both stores a failed lookup
 * looks the same as a missing secret.
 */
#pragma once

#include <QString>

#include <optional>

// Where the password store keeps its secrets.
class PasswordBackend {
public:
    virtual ~PasswordBackend() = default;
    virtual std::optional<QString> password(const QString& service, const QString& account) const = 0;
    virtual bool setPassword(const QString& service, const QString& account, const QString& secret) = 0;
    virtual bool removePassword(const QString& service, const QString& account) = 0;
};
