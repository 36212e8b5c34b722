#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberValue.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QFile>

namespace {
// A text is true when it starts with Y, y, T or t, or with a non-zero number.
bool textIsTrue(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QChar first = trimmed.front().toLower();
    if (first == 'y' || first == 't')
        return true;
    return NumberValue::leadingNumber(trimmed) != 0;
}
} // namespace

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::resetStandardForTesting()
{
    UserDefaults& defaults = standard();
    {
        QMutexLocker lock(&defaults.mutex_);
        defaults.stored_.clear();
        defaults.registered_.clear();
        defaults.dirty_ = false;
    }
    defaults.load();
}

UserDefaults::UserDefaults()
{
    load();
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, [this] { synchronize(); });
}

UserDefaults::~UserDefaults()
{
    synchronize();
}

QString UserDefaults::filePath() const
{
    return Folders::preferences() + "/" + Folders::bundleIdentifier() + ".plist";
}

void UserDefaults::load()
{
    const QString path = filePath();
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        Log::warning(QStringLiteral("Cannot read settings %1: %2").arg(path, file.errorString()));
        return;
    }
    const auto contents = PropertyList::parse(file.readAll());
    if (!contents || contents->typeId() != QMetaType::QVariantMap) {
        Log::warning(QStringLiteral("Settings file %1 is damaged; starting from the defaults").arg(path));
        return;
    }
    QMutexLocker lock(&mutex_);
    stored_ = contents->toMap();
}

void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    QMutexLocker lock(&mutex_);
    registered_.insert(defaults);
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    QMutexLocker lock(&mutex_);
    const auto stored = stored_.constFind(key);
    if (stored != stored_.cend())
        return *stored;
    return registered_.value(key);
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (NumberValue::isText(value))
        return textIsTrue(value.toString());
    return NumberValue::of(value) != 0;
}

int UserDefaults::integerForKey(const QString& key) const
{
    return NumberValue::saturatedInt(NumberValue::of(objectForKey(key)));
}

float UserDefaults::floatForKey(const QString& key) const
{
    return float(NumberValue::of(objectForKey(key)));
}

double UserDefaults::doubleForKey(const QString& key) const
{
    return NumberValue::of(objectForKey(key));
}

std::optional<QString> UserDefaults::stringForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (NumberValue::isText(value))
        return value.toString();
    if (value.typeId() == QMetaType::Bool)
        return QString::number(value.toBool() ? 1 : 0);
    if (NumberValue::isNumber(value))
        return value.toString();
    return std::nullopt;
}

std::optional<QByteArray> UserDefaults::dataForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::optional<QVariantList> UserDefaults::arrayForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return std::nullopt;
    return value.toList();
}

std::optional<QVariantMap> UserDefaults::dictionaryForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

bool UserDefaults::hasValue(const QString& key) const
{
    QMutexLocker lock(&mutex_);
    return stored_.contains(key);
}

void UserDefaults::setObject(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    if (!PropertyList::isStorable(value)) {
        Log::warning(QStringLiteral("Setting %1 not stored: %2 is no property-list value").arg(key, value.typeName()));
        return;
    }
    {
        QMutexLocker lock(&mutex_);
        stored_.insert(key, value);
        dirty_ = true;
    }
    changed();
}

void UserDefaults::setBool(const QString& key, bool value)
{
    setObject(key, value);
}

void UserDefaults::setInteger(const QString& key, int value)
{
    setObject(key, value);
}

void UserDefaults::setFloat(const QString& key, float value)
{
    setObject(key, value);
}

void UserDefaults::setDouble(const QString& key, double value)
{
    setObject(key, value);
}

void UserDefaults::setString(const QString& key, const QString& value)
{
    setObject(key, value);
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    {
        QMutexLocker lock(&mutex_);
        if (stored_.remove(key) == 0)
            return;
        dirty_ = true;
    }
    changed();
}

void UserDefaults::changed()
{
    scheduleSave();
    NotificationCenter::defaultCenter().post(didChangeNotification, {}, this);
}

void UserDefaults::scheduleSave()
{
    if (!QCoreApplication::instance()) {
        synchronize();
        return;
    }
    {
        QMutexLocker lock(&mutex_);
        if (saveScheduled_)
            return;
        saveScheduled_ = true;
    }
    MainThread::perform([this] { synchronize(); }, false);
}

bool UserDefaults::synchronize()
{
    QMutexLocker saving(&saveMutex_);
    QVariantMap snapshot;
    {
        QMutexLocker lock(&mutex_);
        saveScheduled_ = false;
        if (!dirty_)
            return true;
        snapshot = stored_;
        dirty_ = false;
    }
    if (AtomicFile::writeAtomically(filePath(), PropertyList::serialize(snapshot)))
        return true;
    QMutexLocker lock(&mutex_);
    dirty_ = true;
    return false;
}
