/*
 * Settles on one secret store at construction and forwards every later call to it. An explicit
 * request is taken as it is; Automatic consults the environment, then the session bus, and falls
 * back to the file.
 */
#include "platform/security/PasswordStore.h"

#include "platform/foundation/Folders.h"
#include "platform/foundation/Log.h"
#include "platform/security/PasswordFile.h"
#include "platform/security/SecretServiceStore.h"

namespace {
// A missing or stuck session bus must not hold up the start.
constexpr std::chrono::milliseconds probeTimeout(500);

PasswordStore::Backend chosenBackend(PasswordStore::Backend requested)
{
    if (requested != PasswordStore::Backend::Automatic)
        return requested;
    // Tested before the bus, so forcing the file also avoids the wait for the probe.
    if (qgetenv("OSTRELLA_PASSWORD_STORE") == "file")
        return PasswordStore::Backend::File;
    if (SecretServiceStore::answers(probeTimeout))
        return PasswordStore::Backend::SecretService;
    Log::info("No Secret Service on the session bus; passwords are kept in a private file");
    return PasswordStore::Backend::File;
}
} // namespace

PasswordStore& PasswordStore::standard()
{
    // Built on first use, so the first caller waits for the probe; a Secret Service that starts
    // later is not picked up.
    static PasswordStore store;
    return store;
}

PasswordStore::PasswordStore(Backend backend)
    : backend_(chosenBackend(backend))
{
    // Tests the resolved backend_, not the constructor's argument, which may still be Automatic.
    if (backend_ == Backend::SecretService)
        store_ = std::make_unique<SecretServiceStore>();
    else
        store_ = std::make_unique<PasswordFile>(PasswordFile::defaultPath());
}

PasswordStore::~PasswordStore() = default;

std::optional<QString> PasswordStore::password(const QString& service, const QString& account) const
{
    return store_->password(service, account);
}

bool PasswordStore::setPassword(const QString& service, const QString& account, const QString& secret)
{
    return store_->setPassword(service, account, secret);
}

bool PasswordStore::removePassword(const QString& service, const QString& account)
{
    return store_->removePassword(service, account);
}
