/*
 * Turns a property list tree into binary bytes by walking it depth first and handing each node to
 * a BinaryPropertyListStream, which answers with the index of the object it wrote. Children go
 * first, so a container is written from indices that already exist. The stream merges equal
 * scalars, while shared_ merges containers and data by address.
 */
#include "platform/foundation/ArchivePropertyListWriter.h"

#include "platform/foundation/BinaryPropertyListStream.h"

#include <unordered_map>
#include <vector>

namespace {

using PL = ArchivePropertyList;
using Type = PL::Type;
using Index = BinaryPropertyListStream::Index;

// Writes each node after what it holds; a container or data held in several places is
// written once (a node held only by its parent is reached once and not remembered).
class TreeWriter {
public:
    QByteArray write(const PL& root)
    {
        stream_.finish(write(root, false));
        return stream_.bytes();
    }

private:
    // A use count above one means another holder may lead here again, so only then is the node's
    // address worth remembering. The tree must stay alive and unchanged during the write, since
    // addresses serve as keys.
    Index write(const PL::Node& node) { return write(*node, node.use_count() > 1); }

    Index write(const PL& node, bool shared)
    {
        // Scalars are left out because the stream itself returns the known index for an equal
        // value.
        const bool remembered
            = shared && (node.isType(Type::Data) || node.isType(Type::Array) || node.isType(Type::Dictionary));
        if (remembered) {
            if (const auto known = shared_.find(&node); known != shared_.end())
                return known->second;
        }
        const Index index = written(node);
        // Recorded only once the node is written, because its index is not known until all its
        // children have theirs.
        if (remembered)
            shared_.emplace(&node, index);
        return index;
    }

    Index written(const PL& node)
    {
        switch (node.type()) {
        case Type::Boolean:
            return stream_.boolean(node.booleanValue());
        case Type::Integer:
            return stream_.integer(node.integerValue());
        case Type::Real:
            return stream_.real(node.realValue(), node.isSinglePrecision());
        case Type::Date:
            return stream_.date(node.dateValue());
        case Type::Uid:
            return stream_.uid(node.uidValue());
        case Type::String:
            return stream_.string(node.stringValue());
        case Type::Data:
            return stream_.data(node.dataValue());
        case Type::Array: {
            std::vector<Index> items;
            items.reserve(node.arrayValue().size());
            // Each item is finished before the array starts: the stream appends to one buffer, so
            // an item begun later would land inside the array's own bytes.
            for (const PL::Node& item : node.arrayValue())
                items.push_back(write(item));
            return stream_.array(items);
        }
        case Type::Dictionary: {
            std::vector<std::pair<Index, Index>> entries;
            entries.reserve(node.dictionaryValue().size());
            for (const auto& [key, item] : node.dictionaryValue())
                entries.emplace_back(stream_.string(key), write(item));
            return stream_.dictionary(entries);
        }
        }
        return stream_.boolean(false);
    }

    BinaryPropertyListStream stream_;
    std::unordered_map<const void*, Index> shared_;
};

} // namespace

QByteArray ArchivePropertyListWriter::writeBinary(const ArchivePropertyList& root)
{
    return TreeWriter().write(root);
}
