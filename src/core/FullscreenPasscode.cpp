/*
 * Asks the password store at every question and keeps no copy, so a change made in the store
 * counts at once.
 */
#include "core/FullscreenPasscode.h"

#include "platform/security/PasswordBackend.h"

const QString FullscreenPasscode::kService = QStringLiteral("Ostrella");
const QString FullscreenPasscode::kAccount = QStringLiteral("FSPassword");

FullscreenPasscode::FullscreenPasscode(PasswordBackend& store)
    : store_(store)
{
}

bool FullscreenPasscode::isSet() const
{
    return !store_.password(kService, kAccount).value_or(QString()).isEmpty();
}

bool FullscreenPasscode::matches(const QString& entered) const
{
    const QString stored = store_.password(kService, kAccount).value_or(QString());
    return !stored.isEmpty() && stored == entered;
}

bool FullscreenPasscode::store(const QString& passcode)
{
    // An empty passcode is refused before the store is touched; after a successful write, reading
    // it back confirms that the store kept it.
    return !passcode.isEmpty() && store_.setPassword(kService, kAccount, passcode) && matches(passcode);
}

bool FullscreenPasscode::clear()
{
    return store_.removePassword(kService, kAccount);
}
