#include "platform/foundation/ArchivePropertyListWriter.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>

namespace {

plist_t toPlist(const ArchivePropertyList& node)
{
    using Type = ArchivePropertyList::Type;
    switch (node.type()) {
    case Type::Boolean: return plist_new_bool(node.booleanValue() ? 1 : 0);
    // Negative values travel as their two's complement; binary lists store 8-byte integers signed.
    case Type::Integer: return plist_new_uint(static_cast<uint64_t>(node.integerValue()));
    case Type::Real: return plist_new_real(node.realValue());
    case Type::String: {
        const QByteArray utf8 = node.stringValue().toUtf8();
        return plist_new_string(utf8.constData());
    }
    case Type::Data: return plist_new_data(node.dataValue().constData(), uint64_t(node.dataValue().size()));
    case Type::Date: {
        const double whole = std::floor(node.dateValue());
        return plist_new_date(int32_t(whole), int32_t(std::lround((node.dateValue() - whole) * 1e6)));
    }
    case Type::Uid: return plist_new_uid(node.uidValue());
    case Type::Array: {
        plist_t array = plist_new_array();
        for (const auto& item : node.arrayValue())
            plist_array_append_item(array, toPlist(*item));
        return array;
    }
    case Type::Dictionary: {
        plist_t dictionary = plist_new_dict();
        for (const auto& [key, item] : node.dictionaryValue())
            plist_dict_set_item(dictionary, key.toUtf8().constData(), toPlist(*item));
        return dictionary;
    }
    }
    return plist_new_bool(0);
}

} // namespace

QByteArray ArchivePropertyListWriter::writeBinary(const ArchivePropertyList& root)
{
    plist_t plist = toPlist(root);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(plist, &bytes, &length);
    plist_free(plist);
    QByteArray result(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    return result;
}
