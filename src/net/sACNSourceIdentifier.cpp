/*
 * Returns the stored text as a CID, or else a new upper-case UUID that is used even when storing
 * it fails, so the next start may then make a different one.
 */
#include "net/sACNSourceIdentifier.h"

#include "platform/foundation/Log.h"
#include "platform/security/PasswordStore.h"

#include <QUuid>

CID sACNSourceIdentifier::load(PasswordStore& store)
{
    const auto stored = store.password(kService, kAccount);
    if (stored && !stored->isEmpty())
        return cid_from_text(stored->toStdString());

    const QString text = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (!store.setPassword(kService, kAccount, text))
        Log::warning("sACN: the source identifier could not be stored; this start uses a new one");
    return cid_from_text(text.toStdString());
}
