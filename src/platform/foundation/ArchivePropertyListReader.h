#pragma once

#include "platform/foundation/ArchivePropertyList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BinaryPropertyListParser;
class PropertyListBytes;
class QFile;

// Reads binary ("bplist00") and XML property lists from untrusted bytes. Every offset, count
// and reference is checked, nesting is bounded and reference cycles are refused; anything
// malformed gives a null node, never a crash.
class ArchivePropertyListReader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr qsizetype kMaxBytes = 256 * 1024 * 1024;
    // An XML list is read whole into nodes, several times its size.
    static constexpr qsizetype kMaxXmlBytes = 64 * 1024 * 1024;

    // What XML nested past kMaxDepth gives: no list at all, or the list with each such element
    // cut out and an empty array in its place (for a reader that names what it leaves out).
    enum class DeepNesting : uint8_t { Refused, CutOut };

    static ArchivePropertyList::Node read(const QByteArray& bytes);
    static ArchivePropertyList::Node readBinary(const QByteArray& bytes);
    static ArchivePropertyList::Node readXml(const QByteArray& bytes, DeepNesting deepNesting = DeepNesting::Refused);
};

// The objects of a binary property list, parsed one at a time as they are asked for and not
// kept, so that a large list is never held whole as nodes (a keyed archive's object table is
// read entry by entry). It holds the bytes (shared, not copied), or reads them from an open file
// a page at a time as they are needed. Every node parsed is charged to one budget; past it, and
// for anything malformed, the reads give nothing.
class BinaryPropertyListObjects {
public:
    // One object as its marker gives it, nothing it refers to read: a number, date, boolean or
    // UID whole; a string, data, array or dictionary by its count (characters, bytes, items or
    // entries) and where its contents start.
    struct Item {
        ArchivePropertyList::Type type = ArchivePropertyList::Type::Boolean;
        // Booleans (0 or 1), integers and UIDs.
        int64_t integer = 0;
        // Reals and dates.
        double real = 0.0;
        bool isSinglePrecision = false;
        bool isUtf16 = false;
        uint64_t count = 0;
        uint64_t start = 0;
    };

    BinaryPropertyListObjects(const QByteArray& bytes, uint64_t nodeBudget);
    // The file stays open, and is not moved in, while this reads it.
    BinaryPropertyListObjects(QFile& file, uint64_t nodeBudget);
    ~BinaryPropertyListObjects();
    BinaryPropertyListObjects(const BinaryPropertyListObjects&) = delete;
    BinaryPropertyListObjects& operator=(const BinaryPropertyListObjects&) = delete;

    // Whether the bytes are a binary list whose trailer and offset table hold together.
    bool isValid() const { return valid_; }
    // The index of the top object.
    uint64_t top() const;
    // The object at index with everything it holds.
    ArchivePropertyList::Node object(uint64_t index);
    // The indices an array refers to, its elements unparsed.
    std::optional<std::vector<uint64_t>> arrayItems(uint64_t index);
    // A dictionary's keys with the indices of their values, the values unparsed.
    std::optional<std::vector<std::pair<QString, uint64_t>>> dictionaryItems(uint64_t index);

    // The reads of a decoder that walks the list itself, allocating nothing of its own. Nothing
    // when the object is malformed.
    std::optional<Item> item(uint64_t index);
    // The value of a UID object; nothing when the object is no UID or is malformed.
    std::optional<uint64_t> uid(uint64_t index);
    // The object indices an array item refers to, or a dictionary item's keys then values,
    // into `indices` (replacing what it held); false when malformed.
    bool references(const Item& container, std::vector<uint64_t>& indices);
    // The same references as they lie in the list, valid until the next read: two containers
    // with equal bytes here hold the same objects.
    QByteArrayView referenceBytes(const Item& container);
    QString string(const Item& string);
    QByteArray data(const Item& data);
    // The string at index, read once and kept while the list lives (the keys and class names
    // that every record repeats); null when it is no string.
    const QString* keptString(uint64_t index);

private:
    BinaryPropertyListObjects(std::unique_ptr<PropertyListBytes> bytes, uint64_t nodeBudget);

    std::unique_ptr<PropertyListBytes> bytes_;
    std::unique_ptr<BinaryPropertyListParser> parser_;
    bool valid_ = false;
};
