#pragma once

#include "platform/foundation/Topic.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The settings store. Registered defaults answer every read of a key that was never
// written. Values are property-list values (see PropertyList) kept in
// Library/Preferences/<bundle identifier>.plist under the data root as a binary property
// list, written atomically shortly after a change (on the next pass of the main loop) and at
// synchronize(). Every change posts the platform's defaults-changed notification, with the
// store as sender, on the thread that made it. Thread safe.
class UserDefaults {
public:
    static constexpr Topic<NoPayload> didChangeNotification{"NSUserDefaultsDidChangeNotification"};
    // Settings, the fixture index among them, stay far smaller; the show reader's bound is for shows.
    static constexpr qsizetype kMaxFileBytes = 64 * 1024 * 1024;

    static UserDefaults& standard();
    // Drops the in-memory settings and registered defaults, then reads the file again, as a
    // fresh process would (for tests).
    static void resetStandardForTesting();
    // The settings file's name in the preferences folder.
    static QString fileName();

    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Merged into the registered defaults; later registrations win.
    void registerDefaults(const QVariantMap& defaults);

    // The stored value, else the registered one, else an invalid QVariant.
    QVariant objectForKey(const QString& key) const;
    // The typed reads take a value of the wrong kind (data where a number is expected, text
    // with no number in it, a number where data is expected ...) as absent: the registered
    // value answers, else the kind's empty value, and the key is logged once until it is
    // written again.
    // Numbers and booleans as numbers; texts by their leading number (" 12x" is 12, and
    // for booleans "YES", "true" or a non-zero number is true).
    bool boolForKey(const QString& key) const;
    int integerForKey(const QString& key) const;
    float floatForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    // A text, or a number given as text; nothing for other values.
    std::optional<QString> stringForKey(const QString& key) const;
    std::optional<QByteArray> dataForKey(const QString& key) const;
    std::optional<QVariantList> arrayForKey(const QString& key) const;
    std::optional<QVariantMap> dictionaryForKey(const QString& key) const;
    // Whether the key has a stored value (registered defaults do not count).
    bool hasValue(const QString& key) const;

    // A value that is not a property-list value is refused with a log line.
    void setObject(const QString& key, const QVariant& value);
    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, int value);
    void setFloat(const QString& key, float value);
    void setDouble(const QString& key, double value);
    void setString(const QString& key, const QString& value);
    void removeObjectForKey(const QString& key);

    // Writes pending changes now; false when the write failed (logged).
    bool synchronize();

    QString filePath() const;

private:
    enum class Kind { Number, Boolean, Text, Data, Array, Dictionary };

    UserDefaults();
    // The stored value when it is of `kind`, else the registered one when that is, else an
    // invalid QVariant.
    QVariant valueOfKind(const QString& key, Kind kind) const;
    static bool isOfKind(const QVariant& value, Kind kind);
    static QString kindName(Kind kind);
    void load();
    void changed();
    void scheduleSave();

    mutable QMutex mutex_;
    QMutex saveMutex_;
    QVariantMap stored_;
    QVariantMap registered_;
    mutable QSet<QString> reportedKeys_;
    bool dirty_ = false;
    bool saveScheduled_ = false;
};
