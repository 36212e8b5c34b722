/*
 * Keeps the application's settings in memory as two layers, stored values over registered
 * defaults, and writes only the stored layer to a property-list file. Typed getters go through one
 * lookup that checks a value's kind before converting it. Setters change the stored layer under a
 * mutex, mark it dirty, then schedule a save and post a change notification with the mutex
 * released. Saving takes a snapshot under that mutex and writes it under a second one, so readers
 * do not wait for the disk.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DamagedFile.h"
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

// Accepts an optional sign, then a digit or a point followed by a digit: "-.5" and "12 px" pass,
// "-" and "+x" do not.
bool startsWithNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype digit = !trimmed.isEmpty() && (trimmed[0] == u'-' || trimmed[0] == u'+') ? 1 : 0;
    return digit < trimmed.size()
        && (trimmed[digit].isDigit()
            || (trimmed[digit] == u'.' && digit + 1 < trimmed.size() && trimmed[digit + 1].isDigit()));
}

// Looks at the first letter only, so "No" and "false" count as booleans, and so does any other
// word beginning with y, t, n or f.
bool startsWithTruthWord(const QString& text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && QStringLiteral("ytnf").contains(trimmed.front().toLower());
}

// Nothing, with the problem, when the file is there but cannot be read whole; nothing and no
// problem when there is no file.
std::optional<QVariantMap> readSettingsFile(const QString& path, QString* problem)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
        return std::nullopt;
    }
    // Checked before readAll(), so that an oversized file is not loaded into memory.
    if (file.size() > UserDefaults::kMaxFileBytes) {
        *problem = QStringLiteral("is larger than %1 MB").arg(UserDefaults::kMaxFileBytes / (1024 * 1024));
        return std::nullopt;
    }
    const auto contents = PropertyList::parse(file.readAll());
    // A list or a single value at the root is refused too, since settings need keys.
    if (!contents || contents->typeId() != QMetaType::QVariantMap) {
        *problem = QStringLiteral("is damaged");
        return std::nullopt;
    }
    return contents->toMap();
}

// A file that cannot be read whole is kept aside under a damaged-file name: the settings in
// use are written in its place later.
void setAsideUnreadable(const QString& path, const QString& problem)
{
    const QString aside = DamagedFile::asidePath(path);
    if (QFile::rename(path, aside))
        Log::warning(QStringLiteral("Settings file \"%1\" %2; it is kept as \"%3\" and the settings start from the "
                                    "defaults")
                         .arg(path, problem, aside));
    else
        Log::warning(QStringLiteral("Settings file \"%1\" %2, nor can it be moved aside; the settings start from the "
                                    "defaults and will replace it")
                         .arg(path, problem));
}
} // namespace

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

// Empties all in-memory state without saving it, then reads the file again. The lock ends before
// load(), which takes the same mutex itself.
void UserDefaults::resetStandardForTesting()
{
    UserDefaults& defaults = standard();
    {
        QMutexLocker lock(&defaults.mutex_);
        defaults.stored_.clear();
        defaults.registered_.clear();
        defaults.reportedKeys_.clear();
        defaults.dirty_ = false;
    }
    defaults.load();
}

UserDefaults::UserDefaults()
{
    load();
    // Saves while the application still exists. When the object is made before any application,
    // this hook is missing and the destructor makes the last save.
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, [this] { synchronize(); });
}

UserDefaults::~UserDefaults()
{
    synchronize();
}

QString UserDefaults::fileName()
{
    return Folders::bundleIdentifier() + ".plist";
}

QString UserDefaults::filePath() const
{
    return Folders::preferences() + "/" + fileName();
}

void UserDefaults::load()
{
    const QString path = filePath();
    QString problem;
    // A missing file leaves the problem empty, so a first run starts from the defaults without a
    // warning.
    if (const std::optional<QVariantMap> contents = readSettingsFile(path, &problem)) {
        QMutexLocker lock(&mutex_);
        stored_ = *contents;
    } else if (!problem.isEmpty()) {
        setAsideUnreadable(path, problem);
    }
}

// Defaults registered later replace earlier ones with the same key. They do not set the dirty
// flag, as they are never written to the file.
void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    QMutexLocker lock(&mutex_);
    registered_.insert(defaults);
}

// Returns the raw value with no check of its kind; a stored value hides the registered one.
QVariant UserDefaults::objectForKey(const QString& key) const
{
    QMutexLocker lock(&mutex_);
    const auto stored = stored_.constFind(key);
    if (stored != stored_.cend())
        return *stored;
    return registered_.value(key);
}

// Decides whether a value can be read as a kind, not whether it has exactly that type: the text
// "12" passes as a number, and a number passes as text or as a boolean.
bool UserDefaults::isOfKind(const QVariant& value, Kind kind)
{
    switch (kind) {
    case Kind::Number:
        return NumberValue::isNumber(value) || (NumberValue::isText(value) && startsWithNumber(value.toString()));
    case Kind::Boolean:
        return isOfKind(value, Kind::Number) || (NumberValue::isText(value) && startsWithTruthWord(value.toString()));
    case Kind::Text:
        return NumberValue::isText(value) || NumberValue::isNumber(value);
    case Kind::Data:
        return value.typeId() == QMetaType::QByteArray;
    case Kind::Array:
        return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
    case Kind::Dictionary:
        return value.typeId() == QMetaType::QVariantMap;
    }
    return false;
}

// Prefers a stored value of the right kind. One of the wrong kind is reported once and treated as
// unset, so the registered default applies, provided that it passes the same check; otherwise the
// result is invalid.
QVariant UserDefaults::valueOfKind(const QString& key, Kind kind) const
{
    QVariant wrong;
    {
        QMutexLocker lock(&mutex_);
        const auto stored = stored_.constFind(key);
        if (stored != stored_.cend() && isOfKind(*stored, kind))
            return *stored;
        if (stored != stored_.cend() && !reportedKeys_.contains(key)) {
            reportedKeys_.insert(key);
            // Copied out so that the warning is logged after the lock is released.
            wrong = *stored;
        }
    }
    if (wrong.isValid())
        Log::warning(
            QStringLiteral("Setting %1 read as unset: %2 is not a %3").arg(key, wrong.typeName(), kindName(kind)));
    QMutexLocker lock(&mutex_);
    const QVariant registered = registered_.value(key);
    return isOfKind(registered, kind) ? registered : QVariant();
}

QString UserDefaults::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Number:
        return QStringLiteral("number");
    case Kind::Boolean:
        return QStringLiteral("boolean");
    case Kind::Text:
        return QStringLiteral("text");
    case Kind::Data:
        return QStringLiteral("data");
    case Kind::Array:
        return QStringLiteral("list");
    case Kind::Dictionary:
        return QStringLiteral("dictionary");
    }
    return {};
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QVariant value = valueOfKind(key, Kind::Boolean);
    // Text needs its own rule, because words such as "yes" hold no number to compare with zero.
    if (NumberValue::isText(value))
        return textIsTrue(value.toString());
    return NumberValue::of(value) != 0;
}

int UserDefaults::integerForKey(const QString& key) const
{
    return NumberValue::saturatedInt(NumberValue::of(valueOfKind(key, Kind::Number)));
}

float UserDefaults::floatForKey(const QString& key) const
{
    return float(NumberValue::of(valueOfKind(key, Kind::Number)));
}

double UserDefaults::doubleForKey(const QString& key) const
{
    return NumberValue::of(valueOfKind(key, Kind::Number));
}

std::optional<QString> UserDefaults::stringForKey(const QString& key) const
{
    const QVariant value = valueOfKind(key, Kind::Text);
    // A boolean reads as "1" or "0", where QVariant's own conversion would give "true" or "false".
    if (value.typeId() == QMetaType::Bool)
        return QString::number(value.toBool() ? 1 : 0);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<QByteArray> UserDefaults::dataForKey(const QString& key) const
{
    const QVariant value = valueOfKind(key, Kind::Data);
    if (!value.isValid())
        return std::nullopt;
    return value.toByteArray();
}

std::optional<QVariantList> UserDefaults::arrayForKey(const QString& key) const
{
    const QVariant value = valueOfKind(key, Kind::Array);
    if (!value.isValid())
        return std::nullopt;
    // toList() also converts a QStringList, which the kind check lets through.
    return value.toList();
}

std::optional<QVariantMap> UserDefaults::dictionaryForKey(const QString& key) const
{
    const QVariant value = valueOfKind(key, Kind::Dictionary);
    if (!value.isValid())
        return std::nullopt;
    return value.toMap();
}

// Tells whether a value has been stored; a registered default alone does not count.
bool UserDefaults::hasValue(const QString& key) const
{
    QMutexLocker lock(&mutex_);
    return stored_.contains(key);
}

// An invalid value removes the key. A value that the property list cannot hold is refused with a
// warning, and the previous one stays.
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
        // A new value of the wrong kind deserves its own warning, so the key is no longer counted
        // as reported.
        reportedKeys_.remove(key);
        dirty_ = true;
    }
    // Called outside the lock, because scheduling the save takes the same mutex.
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
        // Removing a key that is not stored causes neither a save nor a notification.
        if (stored_.remove(key) == 0)
            return;
        reportedKeys_.remove(key);
        dirty_ = true;
    }
    changed();
}

// Runs after every stored change, even when the new value equals the old one.
void UserDefaults::changed()
{
    scheduleSave();
    NotificationCenter::defaultCenter().post(didChangeNotification, {}, this);
}

void UserDefaults::scheduleSave()
{
    // Without an application there is no event loop to save later, so the file is written at once.
    if (!QCoreApplication::instance()) {
        synchronize();
        return;
    }
    {
        QMutexLocker lock(&mutex_);
        // One pending save covers all changes made before it runs: ten settings changed in a row
        // lead to one write.
        if (saveScheduled_)
            return;
        saveScheduled_ = true;
    }
    // The lock has ended by now, since synchronize() takes the same mutex.
    MainThread::perform([this] { synchronize(); }, false);
}

bool UserDefaults::synchronize()
{
    // Held for the whole save, so two threads cannot write at once and an older snapshot cannot
    // replace a newer one. It is taken before mutex_, and that order must stay the same to avoid a
    // deadlock.
    QMutexLocker saving(&saveMutex_);
    QVariantMap snapshot;
    {
        QMutexLocker lock(&mutex_);
        // Cleared together with taking the snapshot: a change made from here on is not in it and
        // must schedule its own save.
        saveScheduled_ = false;
        if (!dirty_)
            return true;
        snapshot = stored_;
        // Cleared before the write, not after it, so that a change made during the write marks the
        // settings dirty again and is not lost.
        dirty_ = false;
    }
    if (AtomicFile::writeAtomically(filePath(), PropertyList::serialize(snapshot)))
        return true;
    QMutexLocker lock(&mutex_);
    // After a failed write the settings count as unsaved, so the next synchronize() tries again
    // with the values of that moment.
    dirty_ = true;
    return false;
}
