#pragma once

#include "platform/foundation/ArchivePropertyList.h"

#include <QByteArray>

// Reads binary ("bplist00") and XML property lists from untrusted bytes. Every offset, count
// and reference is checked, nesting is bounded and reference cycles are refused; anything
// malformed gives a null node, never a crash.
class ArchivePropertyListReader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr qsizetype kMaxBytes = 64 * 1024 * 1024;

    static ArchivePropertyList::Node read(const QByteArray& bytes);
    static ArchivePropertyList::Node readBinary(const QByteArray& bytes);
    static ArchivePropertyList::Node readXml(const QByteArray& bytes);
};
