#pragma once

#include <QString>

class PasswordBackend;

// The passcode that locks the full-screen cover flow, kept in the password store only
// (never in the settings file, never logged). An empty stored text counts as none.
class FullscreenPasscode {
public:
    static const QString kService;
    static const QString kAccount;

    explicit FullscreenPasscode(PasswordBackend& store);

    bool isSet() const;
    bool matches(const QString& entered) const;
    // False when the store refused it; the caller tells the operator.
    [[nodiscard]] bool store(const QString& passcode);
    bool clear();

private:
    PasswordBackend& store_;
};
