#pragma once

#include <QString>
#include <QStringList>

class KeyedArchiver;

// An object that can be written into a keyed archive. Reading one back is the job of the
// decode factory registered for its class name (ArchiveClassRegistry).
class Archivable {
public:
    virtual ~Archivable() = default;

    // The class name recorded in the archive.
    virtual QString archiveClassName() const = 0;
    // The class chain recorded beside the name, most derived (the name) first.
    virtual QStringList archiveClassHierarchy() const { return {archiveClassName(), QStringLiteral("NSObject")}; }
    virtual void encodeWithCoder(KeyedArchiver& archiver) const = 0;

protected:
    Archivable() = default;
    Archivable(const Archivable&) = default;
    Archivable& operator=(const Archivable&) = default;
};
