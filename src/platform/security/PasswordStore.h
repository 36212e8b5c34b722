#pragma once

#include "platform/security/PasswordBackend.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// Secrets by service and account (the keychain's role). They go to the desktop's Secret
// Service when one is running on the session bus; otherwise to a file that only the user
// can read, under the data root's Library (outside Documents, which the file server shares).
// $OSTRELLA_PASSWORD_STORE=file forces the file. Secrets are never logged.
class PasswordStore final : public PasswordBackend {
public:
    enum class Backend { Automatic, SecretService, File };

    static PasswordStore& standard();

    explicit PasswordStore(Backend backend = Backend::Automatic);
    ~PasswordStore() override;

    // The backend in use (never Automatic).
    Backend backend() const { return backend_; }

    // Nothing when no secret is stored (or the store cannot be read).
    std::optional<QString> password(const QString& service, const QString& account) const override;
    // Replaces an existing secret.
    bool setPassword(const QString& service, const QString& account, const QString& secret) override;
    // True when no secret remains for the pair (also when there was none).
    bool removePassword(const QString& service, const QString& account) override;

private:
    Backend backend_;
    std::unique_ptr<PasswordBackend> store_;
};
