#pragma once

#include "platform/foundation/ArchivePropertyList.h"

#include <QByteArray>

// Writes a property list as a binary ("bplist00") property list, in time linear in the number
// of nodes: equal strings, numbers, dates and UIDs are stored once, and a node reached from
// several places is stored once.
class ArchivePropertyListWriter {
public:
    static QByteArray writeBinary(const ArchivePropertyList& root);
};
