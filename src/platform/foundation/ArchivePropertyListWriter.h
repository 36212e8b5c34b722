#pragma once

#include "platform/foundation/ArchivePropertyList.h"

#include <QByteArray>

// Writes a property list as a binary ("bplist00") property list through libplist.
class ArchivePropertyListWriter {
public:
    static QByteArray writeBinary(const ArchivePropertyList& root);
};
