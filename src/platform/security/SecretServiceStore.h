#pragma once

#include "platform/security/PasswordBackend.h"

#include <chrono>

// Secrets in the desktop's Secret Service (through libsecret), as generic passwords with the
// attributes "service" and "account".
class SecretServiceStore final : public PasswordBackend {
public:
    // Whether a Secret Service is running on the session bus now. Starts nothing (no bus
    // launch, no service activation) and gives up after `timeout`.
    static bool answers(std::chrono::milliseconds timeout);

    std::optional<QString> password(const QString& service, const QString& account) const override;
    bool setPassword(const QString& service, const QString& account, const QString& secret) override;
    bool removePassword(const QString& service, const QString& account) override;
};
