/*
 * Keeps secrets in one JSON file, as an object of services that each map accounts to secret
 * strings. Each public call takes the mutex and parses the whole file; a change is made on the
 * parsed object, which is then written back whole. The private helpers take no lock themselves:
 * the mutex is not recursive, so they rely on their caller holding it.
 */
#include "platform/security/PasswordFile.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {
constexpr auto kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// On a folder the execute bit is the right to enter it; without it the owner could not open the
// file inside.
constexpr auto kOwnerOnlyFolder = kOwnerOnlyFile | QFileDevice::ExeOwner;
constexpr auto kOthersMask = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

QString PasswordFile::defaultPath()
{
    return DataHome::standard().keychain() + "/Passwords.json";
}

PasswordFile::PasswordFile(QString path)
    : path_(std::move(path))
{
}

// A missing file reads as an empty object, so a first save needs no special case; nullopt means
// the file exists but could not be opened or parsed.
std::optional<QJsonObject> PasswordFile::read() const
{
    QFile file(path_);
    if (!file.exists())
        return QJsonObject();
    if (file.permissions() & kOthersMask) {
        Log::warning(QStringLiteral("%1 was readable by others; made private").arg(path_));
        file.setPermissions(kOwnerOnlyFile);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Log::warning(QStringLiteral("Cannot read %1: %2").arg(path_, file.errorString()));
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        Log::warning(QStringLiteral("%1 is damaged").arg(path_));
        return std::nullopt;
    }
    return document.object();
}

bool PasswordFile::makePrivateFolder() const
{
    const QString folder = QFileInfo(path_).absolutePath();
    if (!Folders::ensureFolder(folder))
        return false;
    if (!QFile::setPermissions(folder, kOwnerOnlyFolder)) {
        Log::warning(QStringLiteral("Cannot make %1 private").arg(folder));
        return false;
    }
    return true;
}

void PasswordFile::moveDamagedFileAside() const
{
    if (!QFile::exists(path_))
        return;
    // The UTC time down to the millisecond keeps copies apart, and QFile::rename() refuses to
    // replace an existing file, so an earlier copy is not lost.
    const QString aside = path_ + ".damaged-" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmsszzz");
    if (QFile::rename(path_, aside))
        Log::warning(QStringLiteral("Kept the damaged password file as %1").arg(aside));
}

bool PasswordFile::write(const QJsonObject& services)
{
    // The folder is closed to others before a secret is written; if that fails, nothing is
    // written.
    if (!makePrivateFolder())
        return false;
    const QByteArray data = QJsonDocument(services).toJson(QJsonDocument::Compact);
    return AtomicFile::writeAtomically(path_, data, nullptr, kOwnerOnlyFile);
}

std::optional<QString> PasswordFile::password(const QString& service, const QString& account) const
{
    QMutexLocker lock(&mutex_);
    const auto services = read();
    if (!services)
        return std::nullopt;
    // An unknown service gives an empty object and an unknown account an undefined value, so both
    // end at the isString() test.
    const QJsonValue secret = services->value(service).toObject().value(account);
    if (!secret.isString())
        return std::nullopt;
    return secret.toString();
}

bool PasswordFile::setPassword(const QString& service, const QString& account, const QString& secret)
{
    QMutexLocker lock(&mutex_);
    auto services = read();
    if (!services) {
        moveDamagedFileAside();
        services = QJsonObject();
    }
    // toObject() returns a copy, so the changed accounts must be inserted into the services again
    // before writing.
    QJsonObject accounts = services->value(service).toObject();
    accounts.insert(account, secret);
    services->insert(service, accounts);
    return write(*services);
}

bool PasswordFile::removePassword(const QString& service, const QString& account)
{
    QMutexLocker lock(&mutex_);
    auto services = read();
    // Unlike setPassword(), this leaves an unreadable file in place and reports failure, since the
    // secret may still be in it.
    if (!services)
        return false;
    QJsonObject accounts = services->value(service).toObject();
    if (!accounts.contains(account))
        return true;
    accounts.remove(account);
    // A service left without accounts goes too: {"A":{"x":"s"}} without x becomes {}, not
    // {"A":{}}.
    if (accounts.isEmpty())
        services->remove(service);
    else
        services->insert(service, accounts);
    return write(*services);
}
